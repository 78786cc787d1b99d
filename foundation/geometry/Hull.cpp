/*
 * Builds the convex hull of points in space by gift wrapping and returns it as vertex indices,
 * three per triangle. HullTriangles starts from an edge at the lowest vertex and works through a
 * queue of lines, letting FindGiftWrapTriangle pick the third corner for each. Both searches rest
 * on GetPointPosition, which reduces a side test to the sign of one number.
 */
#include "foundation/geometry/Hull.h"

#include <cstddef>
#include <deque>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace KeloUtilities::Geometry {

using engine::Vector2;
using engine::Vector3;

namespace {

// The threshold is compared with a value that grows with area or volume, not with a distance, so
// the same shape at a smaller scale turns Colinear sooner.
Hull::PointPosition PositionOfSide(float side) {
    if (engine::Mathf::Abs(side) < Hull::ColinearThreshold)
        return Hull::PointPosition::Colinear;
    return side > 0.0f ? Hull::PointPosition::Left : Hull::PointPosition::Right;
}

const Vector3& At(std::span<const Vector3> vertices, int index) {
    return vertices[static_cast<std::size_t>(index)];
}

}  // namespace

Hull::PointPosition Hull::GetPointPosition(const Vector2& a, const Vector2& b, const Vector2& p) {
    return PositionOfSide(p.x * (a.y - b.y) + a.x * (b.y - p.y) + b.x * (p.y - a.y));
}

// Takes the determinant of the edges from a: with b - a = (1, 0, 0), c - a = (0, 1, 0) and p - a =
// (0, 0, 1) it is 1, the sign for Left.
Hull::PointPosition Hull::GetPointPosition(const Vector3& a, const Vector3& b, const Vector3& c,
                                           const Vector3& p) {
    const Vector3 u = b - a;
    const Vector3 v = c - a;
    const Vector3 w = p - a;
    const float determinant = (u.z * v.x * w.y + u.x * v.y * w.z + u.y * v.z * w.x) -
                              (u.x * v.z * w.y + u.z * v.y * w.x + u.y * v.x * w.z);
    return PositionOfSide(determinant);
}

int Hull::FindGiftWrapTriangle(int a, int b, std::span<const Vector3> vertices) {
    int result = -1;
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        if (i == a || i == b)
            continue;
        // The -1 test comes first so that index -1 is never read. A vertex coplanar with the
        // current choice does not replace it.
        if (result == -1 || GetPointPosition(At(vertices, a), At(vertices, b), At(vertices, result),
                                             At(vertices, i)) == PointPosition::Left)
            result = i;
    }
    return result;
}

std::optional<std::vector<int>> Hull::HullTriangles(std::span<const Vector3> vertices) {
    if (vertices.size() < 3) {
        engine::Log::Warning("Can't find hull of less than 3 points");
        return std::nullopt;
    }
    int lowest = 0;
    for (int i = 1; i < static_cast<int>(vertices.size()); ++i)
        if (At(vertices, i).y < At(vertices, lowest).y)
            lowest = i;

    // Each line is wrapped at most once and there are finitely many, so the queue runs dry.
    std::deque<Line> queue{Line{lowest, FindFirstEdgeEnd(vertices, lowest)}};
    std::set<Line> done;
    std::vector<int> triangles;
    while (!queue.empty()) {
        const Line line = queue.front();
        queue.pop_front();
        if (done.contains(line))
            continue;
        // Not -1 here: there are at least three vertices, and the two ends of a queued line
        // differ.
        const int c = FindGiftWrapTriangle(line.a, line.b, vertices);
        triangles.insert(triangles.end(), {line.a, line.b, c});
        // Triangle 0, 1, 2 marks 0-1, 1-2 and 2-0 as done and queues 0-2 and 2-1, the new edges in
        // the reverse direction, as the neighbouring triangles run through them.
        done.insert({Line{line.a, line.b}, Line{line.b, c}, Line{c, line.a}});
        queue.push_back(Line{line.a, c});
        queue.push_back(Line{c, line.b});
    }
    return triangles;
}

// The other end of the first wrapped edge from the lowest vertex: in the x-y projection,
// every vertex that lies left of the edge found so far takes the end's place.
int Hull::FindFirstEdgeEnd(std::span<const Vector3> vertices, int lowest) {
    int end = lowest == 0 ? 1 : 0;
    // Vertex 0 needs no visit: it is either the lowest or the initial end.
    for (int j = 1; j < static_cast<int>(vertices.size()); ++j) {
        if (j == lowest || j == end)
            continue;
        if (GetPointPosition(At(vertices, lowest).XY(), At(vertices, end).XY(),
                             At(vertices, j).XY()) == PointPosition::Left)
            end = j;
    }
    return end;
}

}  // namespace KeloUtilities::Geometry
