/*
 * Cuts triangles at whole texture coordinates so that each piece can be sampled within one tile.
 * Repeat takes the triangles one by one, Slabs cuts each into columns along u and then each column
 * along v, and AddFan turns the resulting polygons back into triangles. Clip does the cutting and
 * interpolates position, colour and uv together, so the surface looks the same across a cut.
 */
#include "engine/render/MeshWrap.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

using Polygon = std::vector<MeshVertex>;

float Coordinate(const MeshVertex& vertex, int axis) {
    return axis == 0 ? vertex.uv.x : vertex.uv.y;
}

MeshVertex Between(const MeshVertex& a, const MeshVertex& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t),
            Color::LerpUnclamped(a.color, b.color, t), Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// The part of the polygon where sign * (coordinate - bound) >= 0.
Polygon Clip(const Polygon& polygon, int axis, float bound, float sign) {
    Polygon kept;
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const MeshVertex& a = polygon[i];
        const MeshVertex& b = polygon[(i + 1) % count];
        const float da = sign * (Coordinate(a, axis) - bound);
        const float db = sign * (Coordinate(b, axis) - bound);
        // A corner exactly on the bound counts as inside, so it is kept by the slabs on both
        // sides.
        if (da >= 0.0f)
            kept.push_back(a);
        // The edge crosses the bound here: da = 0.25 and db = -0.75 give t = 0.25, a quarter of
        // the way from a to b. The signs differ, so the divisor is not zero.
        if ((da >= 0.0f) != (db >= 0.0f))
            kept.push_back(Between(a, b, da / (da - db)));
    }
    return kept;
}

void Shift(Polygon& polygon, int axis, float by) {
    for (MeshVertex& vertex : polygon) {
        if (axis == 0) {
            vertex.uv.x -= by;
        } else {
            vertex.uv.y -= by;
        }
    }
}

// Splits along one axis into slabs [k, k + 1], each shifted to [0, 1].
std::vector<Polygon> Slabs(const Polygon& polygon, int axis) {
    float low = INFINITY, high = -INFINITY;
    for (const MeshVertex& vertex : polygon) {
        low = std::min(low, Coordinate(vertex, axis));
        high = std::max(high, Coordinate(vertex, axis));
    }
    // Infinite coordinates have no finite number of slabs, so the polygon goes back unchanged.
    if (!std::isfinite(low) || !std::isfinite(high))
        return {polygon};
    const float first = std::floor(low);
    // Coordinates from -0.5 to 1.25 start at -1 and need 2 - (-1) = 3 slabs. When all of them
    // equal 2 the difference is 0, and the minimum of 1 keeps the polygon.
    const float slabs = std::max(1.0f, std::ceil(high) - first);
    if (slabs > static_cast<float>(MeshWrap::MAX_SLABS))
        return {polygon};
    std::vector<Polygon> pieces;
    for (int k = 0; k < static_cast<int>(slabs); ++k) {
        const float from = first + static_cast<float>(k);
        Polygon piece = polygon;
        if (slabs > 1.0f) {
            piece = Clip(Clip(piece, axis, from, 1.0f), axis, from + 1.0f, -1.0f);
            // A polygon that only touches this slab leaves a point or an edge, which has no area.
            if (piece.size() < 3)
                continue;
        }
        Shift(piece, axis, from);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// A fan from the first corner is enough because cutting a triangle with straight lines leaves it
// convex. Five corners give three triangles.
void AddFan(const Polygon& polygon, Mesh& out) {
    const int first = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
}

}  // namespace

// The output is cleared before the input is read, so the two must be different meshes. Triangles
// get their own vertices in the output, even where the input shared them.
void MeshWrap::Repeat(const Mesh& in, Mesh& out) {
    out.Clear();
    const std::size_t corners = in.indices.empty() ? in.vertices.size() : in.indices.size();
    const auto vertexAt = [&](std::size_t corner) -> const MeshVertex* {
        const long long index =
            in.indices.empty() ? static_cast<long long>(corner) : in.indices[corner];
        if (index < 0 || index >= static_cast<long long>(in.vertices.size()))
            return nullptr;
        return &in.vertices[static_cast<std::size_t>(index)];
    };
    // One or two leftover corners at the end form no triangle and are ignored.
    for (std::size_t t = 0; t + 2 < corners; t += 3) {
        const MeshVertex* a = vertexAt(t);
        const MeshVertex* b = vertexAt(t + 1);
        const MeshVertex* c = vertexAt(t + 2);
        if (!a || !b || !c)
            continue;  // a bad index drops its triangle, as the renderers do
        const Polygon triangle{*a, *b, *c};
        for (const Polygon& column : Slabs(triangle, 0)) {
            for (const Polygon& piece : Slabs(column, 1))
                AddFan(piece, out);
        }
    }
}

}  // namespace engine
