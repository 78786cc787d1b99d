#pragma once

#include <compare>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KeloUtilities::Geometry {

// A mesh MakeConvexHull can fill: it takes a vertex array and a triangle index list.
template <typename TMesh>
concept HullMesh = requires(TMesh& mesh, std::vector<engine::Vector3> vertices,
                            std::vector<int> triangles) {
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
};

// Side tests and a three-dimensional hull mesh by gift wrapping.
class Hull {
public:
    enum class PointPosition { Left = 0, Right = 1, Colinear = 2 };

    // Side tests whose magnitude is below this give Colinear.
    static constexpr float ColinearThreshold = 0.001f;

    // An edge between two vertex indices, directed: (a, b) and (b, a) are different lines.
    struct Line {
        int a = 0;
        int b = 0;
        friend constexpr auto operator<=>(const Line&, const Line&) = default;
    };

    Hull() = default;

    // The side of p with respect to the directed line from a to b (y upward): the sign of the
    // cross product of b - a and p - a.
    static PointPosition GetPointPosition(const engine::Vector2& a, const engine::Vector2& b,
                                          const engine::Vector2& p);
    // The side of p with respect to the plane through a, b and c: the sign of the determinant
    // of b - a, c - a and p - a.
    static PointPosition GetPointPosition(const engine::Vector3& a, const engine::Vector3& b,
                                          const engine::Vector3& c, const engine::Vector3& p);

    // The vertex that closes a hull triangle on the edge (a, b): of all other vertices, the
    // last one found Left of the plane through a, b and the one chosen so far. -1 when there
    // is no other vertex.
    static int FindGiftWrapTriangle(int a, int b, std::span<const engine::Vector3> vertices);

    // Gives mesh every vertex (interior ones too) and the hull's triangles, wrapped from the
    // lowest vertex outwards. Fewer than 3 vertices log the warning "Can't find hull of less
    // than 3 points" and leave the mesh as it is.
    template <HullMesh TMesh>
    static void MakeConvexHull(TMesh& mesh, const std::vector<engine::Vector3>& vertices) {
        std::optional<std::vector<int>> triangles = HullTriangles(vertices);
        if (!triangles)
            return;
        mesh.SetVertices(vertices);
        mesh.SetTriangles(std::move(*triangles));
    }

private:
    static std::optional<std::vector<int>> HullTriangles(std::span<const engine::Vector3> vertices);
    static int FindFirstEdgeEnd(std::span<const engine::Vector3> vertices, int lowest);
};

}  // namespace KeloUtilities::Geometry
