/*
 * Keeps a timed history of an object's positions and turns it into a ribbon. Each draw samples
 * first, which drops expired points and may add one, then builds the mesh from the ring plus the
 * current position. Live points fill _count slots from _first, wrapping at the end, in order of
 * birth; expiry, overwriting and mesh building rely on that order.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

TrailRenderer::TrailRenderer() {
    SetSettings(Settings{});
}

void TrailRenderer::SetSettings(const Settings& settings) {
    _settings = settings;
    _settings.capacity = std::max(2, settings.capacity);
    _ring.assign(static_cast<std::size_t>(_settings.capacity), Point{});
    Clear();
}

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

void TrailRenderer::HandleActivated() {
    Renderer::HandleActivated();
    Clear();
}

const TrailRenderer::Point& TrailRenderer::At(std::size_t i) const {
    // With 24 slots, _first 22 and i 3, this reads slot 1. SetSettings keeps the ring non-empty,
    // so the modulo never divides by zero.
    return _ring[(_first + i) % _ring.size()];
}

void TrailRenderer::DropExpired(float now) {
    while (_count > 0 && now - At(0).bornAt > _settings.time) {
        _first = (_first + 1) % _ring.size();
        --_count;
    }
}

void TrailRenderer::Sample() {
    const float now = Time::ElapsedTime();
    DropExpired(now);
    const Vector3 here = GetTransform()->Position();
    if (_count > 0) {
        const Vector3 newest = At(_count - 1).position;
        const float dx = here.x - newest.x;
        const float dy = here.y - newest.y;
        // Only x and y count, so movement along z alone adds no point.
        if (std::sqrt(dx * dx + dy * dy) < _settings.minVertexDistance)
            return;
    }
    if (_count == _ring.size()) {
        // Full: the oldest point gives way.
        _first = (_first + 1) % _ring.size();
        --_count;
    }
    _ring[(_first + _count) % _ring.size()] = Point{here, now};
    ++_count;
}

std::vector<TrailRenderer::Point> TrailRenderer::Points() const {
    std::vector<Point> points;
    points.reserve(_count);
    for (std::size_t i = 0; i < _count; ++i)
        points.push_back(At(i));
    return points;
}

void TrailRenderer::BuildMesh(Mesh& mesh) const {
    mesh.Clear();
    if (_count == 0)
        return;
    const float now = Time::ElapsedTime();
    const Vector3 head = GetTransform()->Position();
    // The head adds a corner, so one live point gives two corners and the division by corners - 1
    // below is by 1.
    const std::size_t corners = _count + 1;
    for (std::size_t i = 0; i < corners; ++i) {
        const bool isHead = i == _count;
        const Vector3 at = isHead ? head : At(i).position;
        // The strip's side at a point is across the direction toward the next
        // point (the previous one at the head).
        const Vector3 from = isHead ? At(i - 1).position : at;
        const Vector3 to = isHead ? head : (i + 1 < _count ? At(i + 1).position : head);
        float dx = to.x - from.x;
        float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Coinciding points have no direction; the x axis stands in, which avoids dividing by
        // zero.
        if (length > 1e-6f) {
            dx /= length;
            dy /= length;
        } else {
            dx = 1.0f;
            dy = 0.0f;
        }
        const float age = isHead ? 0.0f : now - At(i).bornAt;
        // The clamp matters when the mesh is built without sampling first, as expired points may
        // then still be in the ring.
        const float t = _settings.time > 0.0f ? std::clamp(age / _settings.time, 0.0f, 1.0f) : 1.0f;
        const float half =
            0.5f * (_settings.startWidth + (_settings.endWidth - _settings.startWidth) * t);
        const Color color = Mix(_settings.startColor, _settings.endColor, t);
        const float v = static_cast<float>(i) / static_cast<float>(corners - 1);
        // (-dy, dx) is the direction turned a quarter left: heading along +x with half 0.15, the
        // pair lies at y + 0.15 and y - 0.15.
        mesh.vertices.push_back({{at.x - dy * half, at.y + dx * half, at.z}, color, {v, 0.0f}});
        mesh.vertices.push_back({{at.x + dy * half, at.y - dx * half, at.z}, color, {v, 1.0f}});
    }
    for (std::size_t i = 0; i + 1 < corners; ++i) {
        const int a = static_cast<int>(2 * i);
        // Corner i owns vertices 2i and 2i + 1; for i = 1 the triangles are 2, 3, 5 and 2, 5, 4.
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void TrailRenderer::Render(RenderContext& context) {
    Sample();
    if (_count == 0)
        return;
    if (!_texturePath.empty() && !context.Texture(_texturePath))
        return;
    Mesh& mesh = context.Scratch();
    BuildMesh(mesh);
    // The vertices are already in world space, so the object's matrix would move them twice.
    context.Draw(_texturePath, GetBlendMode(), mesh, Matrix4x4::Identity());
}

}  // namespace engine
