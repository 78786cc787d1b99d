/*
 * Carries a mesh from local space through the world to frame pixels and hands it to the backend as
 * one batch. Draw first asks IsDrawable about the mesh, then fills a vertex buffer kept between
 * calls while tracking the mesh's bounds. A mesh goes to the backend whole or not at all.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Beyond this many pixels off the frame a rasteriser's fixed-point arithmetic
// is no longer trusted; such batches are not drawn.
constexpr float FARTHEST_PIXEL = 4194304.0f;
}  // namespace

RenderContext::RenderContext(IRenderer& target, const CameraProjection& projection)
    : _target(target), _projection(projection) {}

bool RenderContext::IsDrawable(const Mesh& mesh) {
    const auto count = static_cast<long long>(mesh.vertices.size());
    if (count == 0)
        return false;
    // Without indices the vertices are taken three by three: 6 make two triangles, 7 are refused.
    if (mesh.indices.empty())
        return count % 3 == 0;
    if (mesh.indices.size() % 3 != 0)
        return false;
    for (int index : mesh.indices) {
        if (index < 0 || index >= count)
            return false;
    }
    return true;
}

void RenderContext::Draw(std::string_view texturePath, BlendMode blend, const Mesh& mesh,
                         const Matrix4x4& localToWorld, const Color& tint) {
    if (!IsDrawable(mesh))
        return;
    _vertices.clear();
    // Starts inside out, so the first vertex sets both corners.
    Vector2 min{INFINITY, INFINITY};
    Vector2 max{-INFINITY, -INFINITY};
    for (const MeshVertex& vertex : mesh.vertices) {
        const Vector3 world = localToWorld.MultiplyPoint3x4(vertex.position);
        const Vector2 frame = _projection.WorldToFrame(world.XY());
        // Written as a negated "less than" because NaN fails every comparison and so lands in this
        // branch too. One bad vertex drops the whole mesh.
        if (!(std::abs(frame.x) < FARTHEST_PIXEL && std::abs(frame.y) < FARTHEST_PIXEL) ||
            !std::isfinite(vertex.uv.x) || !std::isfinite(vertex.uv.y)) {
            return;
        }
        min = Vector2::Min(min, frame);
        max = Vector2::Max(max, frame);
        _vertices.push_back({frame, (vertex.color * tint).ToColor32(), vertex.uv});
    }
    // Nothing of it on the frame: skip the backend's work.
    if (max.x < 0.0f || max.y < 0.0f || min.x > _projection.width || min.y > _projection.height)
        return;
    _target.Draw({texturePath, blend, _vertices, mesh.indices});
}

}  // namespace engine
