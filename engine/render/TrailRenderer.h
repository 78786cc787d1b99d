#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A streak behind a moving object: the object's world positions, sampled as it
// moves, kept in a ring of a fixed number of points and drawn as one strip of
// quads from the oldest point to where the object is now. Each point fades out
// and narrows with its age and is dropped once older than the trail's time; a
// full ring overwrites its oldest point, so a trail never allocates after it is
// made. The trail starts empty each time its object becomes active, so an
// object taken from a pool never draws a streak from where it last flew.
//
// Sampling runs when the trail is drawn; headless code calls Sample() itself.
class TrailRenderer : public Renderer {
public:
    struct Settings {
        // Seconds (scaled time) a point lives.
        float time = 0.25f;
        // Width at the head (the object) and at the tail (a point at the end of its life).
        float startWidth = 0.3f;
        float endWidth = 0.0f;
        Color startColor = Color::White();
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        // A new point is kept only this far from the newest one.
        float minVertexDistance = 0.05f;
        // Points the ring holds; at least 2.
        int capacity = 24;
    };

    struct Point {
        Vector3 position;
        float bornAt = 0.0f;
    };

    TrailRenderer();

    const Settings& GetSettings() const { return _settings; }
    // Also empties the ring (its size may change). A capacity below 2 is taken as 2.
    void SetSettings(const Settings& settings);
    // A resource path; empty draws the vertex colours alone.
    const std::string& TexturePath() const { return _texturePath; }
    void SetTexturePath(std::string path) { _texturePath = std::move(path); }

    // Drops expired points and keeps the object's position when it has moved
    // far enough from the newest point.
    void Sample();
    void Clear();
    // The live points, oldest first.
    std::vector<Point> Points() const;
    std::size_t PointCount() const { return _count; }
    // The strip as it would be drawn now, in world space: two vertices per
    // point (oldest first) and two for the head, joined by quads.
    void BuildMesh(Mesh& mesh) const;

    void Render(RenderContext& context) override;

protected:
    void HandleActivated() override;

private:
    const Point& At(std::size_t i) const;
    void DropExpired(float now);

    Settings _settings;
    std::string _texturePath;
    std::vector<Point> _ring;
    // Index of the oldest live point and how many live.
    std::size_t _first = 0;
    std::size_t _count = 0;
};

}  // namespace engine
