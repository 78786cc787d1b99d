#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A burst of small sprites that plays each time its object becomes active: the
// particles are made at once, fly out from the emitter's shape, fall, spin,
// shrink and fade, and are gone when their lifetime ends. Nothing runs per frame:
// a particle's state is worked out from its age (scaled time since the burst),
// so the system costs nothing while idle and reads the same in headless tests,
// where Particles() tells what would be drawn.
//
// Each burst draws its random values from the system's own seeded generator, not
// the shared Random, so showing effects never changes what the game draws.
// Particles live in the emitter's local space.
class ParticleSystem : public Renderer {
public:
    enum class EmissionShape {
        Point,   // all from the centre
        Circle,  // anywhere inside a circle of `shapeRadius`
        Ring,    // on the edge of that circle, flying outward
        Box,     // anywhere inside a rectangle of `shapeSize`, centred (a sprite's footprint)
    };

    struct Settings {
        int burstCount = 12;
        float lifetimeMin = 0.4f;
        float lifetimeMax = 0.7f;
        // Speed in units per second, away from the centre (random direction at
        // the centre itself) within `spreadDegrees` of `direction`.
        float speedMin = 1.0f;
        float speedMax = 2.5f;
        Vector2 direction{0.0f, 1.0f};
        float spreadDegrees = 360.0f;
        float sizeMin = 0.12f;
        float sizeMax = 0.22f;
        // The size at the end of its life, as a share of its start size.
        float endSizeRatio = 0.2f;
        // Degrees per second, either way.
        float spinMax = 180.0f;
        Vector2 gravity{0.0f, -4.0f};
        Color startColor = Color::White();
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        EmissionShape shape = EmissionShape::Point;
        float shapeRadius = 0.3f;
        Vector2 shapeSize{0.8f, 0.8f};
        // Particles made with a delay spread evenly over this many seconds.
        float emitDuration = 0.0f;
    };

    // One particle as it stands now.
    struct ParticleState {
        Vector2 position;  // local to the emitter
        float size = 0.0f;
        float rotationDegrees = 0.0f;
        Color color;
    };

    ParticleSystem();

    Settings& GetSettings() { return _settings; }
    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }
    // The picture of every particle; an empty sprite draws plain squares.
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // A multiplier of every particle's colour, for tinting one burst.
    Color GetTint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    void SetSeed(std::uint32_t seed) { _seed = seed; }

    // Starts a new burst now; also runs when the object becomes active.
    void Play();
    void Stop();
    // Some particle of the latest burst is still alive.
    bool IsAlive() const { return AliveParticleCount() > 0; }
    int AliveParticleCount() const;
    int PlayCount() const { return _playCount; }
    // The particles alive now.
    void Particles(std::vector<ParticleState>& out) const;

    void Render(RenderContext& context) override;

protected:
    void HandleActivated() override;

private:
    struct Particle {
        Vector2 origin;
        Vector2 velocity;
        float delay = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
        float rotation = 0.0f;
        float spin = 0.0f;
    };

    float Age() const;
    bool StateOf(const Particle& particle, float age, ParticleState& out) const;
    static Particle MakeParticle(const Settings& s, std::uint32_t& random, int index);
    // Makes the particles of a burst played and not yet looked at.
    void MakePendingBurst() const;

    Settings _settings;
    Sprite _sprite;
    Color _tint = Color::White();
    std::uint32_t _seed = 1;
    int _playCount = 0;
    double _startTime = 0.0;
    mutable std::vector<Particle> _particles;
    // The burst played last, until its particles are made.
    mutable bool _burstPending = false;
    Settings _burstSettings;
    std::uint32_t _burstRandom = 0;
    mutable std::vector<ParticleState> _scratch;
};

}  // namespace engine
