#pragma once

#include <cmath>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace solvane::testing {

inline engine::Vector2 Xy(const engine::UIVertex& vertex) {
    return {vertex.position.x, vertex.position.y};
}

// Twice the signed area of a triangle (negative: clockwise with y up).
inline float Cross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The summed absolute area of the first `triangles` triangles, and how many
// of those that have an area wind counter-clockwise.
struct MeshArea {
    float area = 0.0f;
    int counterClockwise = 0;
};

inline MeshArea AreaOf(const engine::VertexHelper& mesh, int triangles) {
    MeshArea result;
    const auto& v = mesh.Vertices();
    const auto& index = mesh.Indices();
    for (int t = 0; t < triangles; ++t) {
        const float cross =
            Cross(Xy(v[index[3 * t]]), Xy(v[index[3 * t + 1]]), Xy(v[index[3 * t + 2]]));
        result.area += std::abs(cross) * 0.5f;
        if (cross > 1e-3f)
            ++result.counterClockwise;
    }
    return result;
}

// The area of four quarter circles of radius r drawn as fans of `segments`
// straight pieces each, as the meshes approximate them.
inline float FannedCornersArea(float r, int segments) {
    const float slice = 1.5707964f / static_cast<float>(segments);
    return 4.0f * static_cast<float>(segments) * 0.5f * r * r * std::sin(slice);
}

}  // namespace solvane::testing
