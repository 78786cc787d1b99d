/*
 * Checks convex hull building from the bottom up: the side tests in the plane and in space, one
 * gift-wrapping step, then whole meshes. MakeConvexHull takes the mesh type as a template
 * parameter, so a small recording struct stands in for an engine mesh and keeps what it is handed.
 * The order of faces is left open, so they are compared as sets of vertex indices, with winding
 * checked separately.
 */
#include "foundation/geometry/Hull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using KeloUtilities::Geometry::Hull;
using Position = Hull::PointPosition;

// Records what MakeConvexHull gives it.
struct RecordingMesh {
    // Both lists start with marker values, so a mesh that was never touched can be told apart from
    // one that was set to empty lists.
    std::vector<Vector3> vertices{{9, 9, 9}};
    std::vector<int> triangles{7, 7, 7};
    // Counts calls to both setters together; 0 means that neither ran.
    int sets = 0;
    void SetVertices(std::vector<Vector3> values) {
        vertices = std::move(values);
        ++sets;
    }
    void SetTriangles(std::vector<int> values) {
        triangles = std::move(values);
        ++sets;
    }
};

TEST(HullTest, PointPositionInThePlane) {
    // For the line from (0, 0) to (1, 0) the cross product is simply the y of the point, so the
    // two rows at 0.0009 and 0.002 lie on either side of the colinear threshold.
    const struct {
        Vector2 p;
        Position expected;
    } cases[] = {
        {{0, 1}, Position::Left},
        {{0, -1}, Position::Right},
        {{5, 0}, Position::Colinear},
        {{0.5f, 0.0009f}, Position::Colinear},  // within the threshold
        {{0.5f, 0.002f}, Position::Left},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hull::GetPointPosition({0, 0}, {1, 0}, c.p), c.expected);
}

TEST(HullTest, PointPositionInSpace) {
    // The normal (b - a) x (c - a) is (0, 0, 1), and Left is the side it points to. Swapping b and
    // c flips the normal, and with it the answer for the same point.
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    EXPECT_EQ(Hull::GetPointPosition(a, b, c, {0.2f, 0.3f, 1}), Position::Left);
    EXPECT_EQ(Hull::GetPointPosition(a, b, c, {0.2f, 0.3f, -1}), Position::Right);
    EXPECT_EQ(Hull::GetPointPosition(a, b, c, {5, 5, 0}), Position::Colinear);
    EXPECT_EQ(Hull::GetPointPosition(a, c, b, {0.2f, 0.3f, 1}), Position::Right);
}

TEST(HullTest, GiftWrapTriangleNeedsAThirdVertex) {
    const std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(Hull::FindGiftWrapTriangle(0, 1, two), -1);
    // With vertex 3 the normal becomes (0, -1, 1). Vertex 2 then has a dot product of -1 and lies
    // on the right, so nothing replaces 3 again.
    const std::vector<Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    // (0, 1, 2) has vertex 3 on its left, so 3 replaces 2.
    EXPECT_EQ(Hull::FindGiftWrapTriangle(0, 1, square), 3);
}

TEST(HullTest, FewerThanThreeVerticesLeaveTheMeshAlone) {
    engine::ScopedLogCapture capture;
    RecordingMesh mesh;
    Hull::MakeConvexHull(mesh, {{0, 0, 0}, {1, 1, 1}});
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Warning, "Can't find hull of less than 3 points"));
    EXPECT_EQ(mesh.sets, 0);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{7, 7, 7}));
}

// Checks that the mesh holds every vertex and exactly the expected faces, each once and wound
// with its normal pointing away from a point inside the hull.
void ExpectHullFaces(const RecordingMesh& mesh, const std::vector<Vector3>& vertices,
                     const std::set<std::set<int>>& faces, const Vector3& inside) {
    // Inner points are kept in the vertex list, so the triangle indices refer to the caller's own
    // numbering.
    EXPECT_EQ(mesh.vertices, vertices);
    // The loop reads three indices at a time and would run past the end on a partial triangle. A
    // failure here leaves only this helper, not the test that called it.
    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    std::set<std::set<int>> found;
    for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const std::array<int, 3> t{mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
        // A set of indices ignores order, so the same face listed again with another start or
        // winding is still caught as a duplicate.
        EXPECT_TRUE(found.insert({t[0], t[1], t[2]}).second) << "face listed twice";
        const Vector3& a = vertices[static_cast<std::size_t>(t[0])];
        const Vector3 normal = Vector3::Cross(vertices[static_cast<std::size_t>(t[1])] - a,
                                              vertices[static_cast<std::size_t>(t[2])] - a);
        // For the tetrahedron face wound 0, 2, 1 the normal is (0, 0, -1), and a - inside is
        // (-0.1, -0.1, -0.1). The dot product is 0.1, so the face looks outwards.
        EXPECT_GT(Vector3::Dot(normal, a - inside), 0.0f) << "face " << i / 3 << " wound inwards";
    }
    EXPECT_EQ(found, faces);
}

TEST(HullTest, TetrahedronLeavesOutItsInnerPoint) {
    const std::vector<Vector3> vertices{
        {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.1f, 0.1f, 0.1f}};
    RecordingMesh mesh;
    Hull::MakeConvexHull(mesh, vertices);
    ExpectHullFaces(mesh, vertices, {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}, vertices[4]);
}

TEST(HullTest, OctahedronWrapsAllEightFaces) {
    const std::vector<Vector3> vertices{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0},
                                        {0, 0, -1}, {0, 1, 0}, {0, 0, 0}};
    RecordingMesh mesh;
    Hull::MakeConvexHull(mesh, vertices);
    std::set<std::set<int>> faces;
    // Vertices 0 and 5 are the poles on the y axis, and 1 to 4 form the ring between them. Each
    // pole joined to each of the four ring edges gives the eight faces; the centre, vertex 6,
    // belongs to none.
    for (const int pole : {0, 5})
        for (const auto& [p, q] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}})
            faces.insert({pole, p, q});
    ExpectHullFaces(mesh, vertices, faces, vertices[6]);
}

}  // namespace
