/*
 * Clips triangles against the edges of rectangles in world space. Each area becomes four planes,
 * each triangle is moved to world space and cut by the planes in turn, and what remains is
 * appended to the output as a fan. Two polygon buffers are reused across all triangles. With no
 * areas the triangles pass through whole, merely transformed.
 */
#include "engine/ui/MeshClipper.h"

namespace engine {

namespace {

float Side(const Vector3& a, float b, const Vector3& p) {
    return Vector3::Dot(a, p) + b;
}

MeshVertex Between(const MeshVertex& from, const MeshVertex& to, float t) {
    return {Vector3::LerpUnclamped(from.position, to.position, t),
            Color::LerpUnclamped(from.color, to.color, t),
            Vector2::LerpUnclamped(from.uv, to.uv, t)};
}

}  // namespace

void MeshClipper::PlanesOf(const Area& area, std::vector<Plane>& planes) {
    // Local x = row0 . (p, 1), local y = row1 . (p, 1).
    const Vector4 rowX = area.worldToLocal.GetRow(0);
    const Vector4 rowY = area.worldToLocal.GetRow(1);
    const Vector3 ax = rowX.XYZ();
    const Vector3 ay = rowY.XYZ();
    const Rect& r = area.rect;
    // Each pair bounds one local axis; local z is not bounded. For an area from -50 to 50 placed
    // unrotated at world x = 100, rowX.w is -100, so the first two planes read x - 50 >= 0 and 150
    // - x >= 0.
    planes.push_back({ax, rowX.w - r.XMin()});
    planes.push_back({-ax, r.XMax() - rowX.w});
    planes.push_back({ay, rowY.w - r.YMin()});
    planes.push_back({-ay, r.YMax() - rowY.w});
}

// Walks the edges of a convex polygon, keeping inside corners and adding a point wherever an edge
// crosses the plane. Corner order is preserved, and an empty polygon stays empty.
void MeshClipper::ClipPolygon(std::vector<MeshVertex>& polygon, const Plane& plane,
                              std::vector<MeshVertex>& scratch) {
    scratch.clear();
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const MeshVertex& current = polygon[i];
        const MeshVertex& next = polygon[(i + 1) % count];
        const float dc = Side(plane.a, plane.b, current.position);
        const float dn = Side(plane.a, plane.b, next.position);
        if (dc >= 0.0f)
            scratch.push_back(current);
        // The two distances lie on different sides, so the divisor cannot be zero. Distances 3 and
        // -1 give t = 0.75, three quarters of the way to the next corner.
        if ((dc >= 0.0f) != (dn >= 0.0f))
            scratch.push_back(Between(current, next, dc / (dc - dn)));
    }
    // The result ends up in the caller's polygon, and the old storage serves the next plane.
    polygon.swap(scratch);
}

void MeshClipper::Clip(const Mesh& mesh, const Matrix4x4& localToWorld,
                       const std::vector<Area>& areas, Mesh& out) {
    std::vector<Plane> planes;
    for (const Area& area : areas)
        PlanesOf(area, planes);
    const auto count = static_cast<int>(mesh.vertices.size());
    std::vector<MeshVertex> polygon;
    std::vector<MeshVertex> scratch;
    auto corner = [&](int index) {
        MeshVertex v = mesh.vertices[static_cast<std::size_t>(index)];
        v.position = localToWorld.MultiplyPoint3x4(v.position);
        return v;
    };
    // A mesh without indices is read as consecutive triples of vertices; a leftover of one or two
    // is dropped.
    const std::size_t triangles =
        mesh.indices.empty() ? mesh.vertices.size() / 3 : mesh.indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        int idx[3];
        for (int k = 0; k < 3; ++k) {
            idx[k] = mesh.indices.empty() ? static_cast<int>(t * 3 + k)
                                          : mesh.indices[t * 3 + static_cast<std::size_t>(k)];
        }
        // A triangle with an index outside the vertex list is left out whole, before any corner is
        // read.
        if (idx[0] < 0 || idx[1] < 0 || idx[2] < 0 || idx[0] >= count || idx[1] >= count ||
            idx[2] >= count)
            continue;
        polygon = {corner(idx[0]), corner(idx[1]), corner(idx[2])};
        for (const Plane& plane : planes) {
            ClipPolygon(polygon, plane, scratch);
            if (polygon.size() < 3)
                break;
        }
        if (polygon.size() < 3)
            continue;
        // Output indices start after the vertices already there, because the output may hold
        // earlier meshes.
        const int first = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), polygon.begin(), polygon.end());
        // A convex polygon splits into a fan from its first corner: five corners give (0,1,2),
        // (0,2,3) and (0,3,4).
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
            out.indices.insert(out.indices.end(), {first, first + k, first + k + 1});
    }
}

}  // namespace engine
