#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/geometry/Ray.h"

namespace KeloUtilities::Geometry {

// Angles, rays against planes, closest points and convex shapes in the plane. Two-dimensional
// shapes have y upward.
class Geometry {
public:
    Geometry() = delete;

    // The angle brought into [0, 360). An angle that is not finite is an
    // ArgumentOutOfRangeException.
    static float NormaliseAngleDegrees(float angle);
    // The angle brought into [0, two pi), one turn being two pi as a float (6.2831855).
    static float NormaliseAngleRadians(float angle);

    // Where the ray's line meets the plane through planePoint with the given normal; a zero
    // normal stands for the up axis, the horizontal plane. A plane behind the origin is still
    // met (at a negative distance along the ray). A ray parallel to the plane meets nothing:
    // false, and hitPoint is zero.
    static bool IntersectRayWithPlane(engine::Vector3& hitPoint, const Ray& ray,
                                      const engine::Vector3& planePoint,
                                      const engine::Vector3& planeNormal = engine::Vector3::Zero());

    // A random point of the unit circle in the x-z plane, from one draw of the shared generator.
    static engine::Vector3 RandomOnXZCircle();

    // The point of the segment from a to b nearest to p; a when a and b nearly coincide
    // (squared distance below 0.001).
    static engine::Vector2 FindClosestPointInLineToPoint(const engine::Vector2& a,
                                                         const engine::Vector2& b,
                                                         const engine::Vector2& p);

    // Whether p lies inside or on the edge of the polygon, whose vertices run clockwise. An
    // empty polygon contains every point.
    static bool IsPointInConvexPolygon(std::span<const engine::Vector2> convexClockwisePolygon,
                                       const engine::Vector2& p);

    // Twice the signed area of the triangle a, b, p: positive when p lies left of the directed
    // line from a to b, negative when right, zero on the line.
    static float DirectionOfPointToLIne(const engine::Vector2& a, const engine::Vector2& b,
                                        const engine::Vector2& p);

    // The convex hull by gift wrapping, clockwise from the leftmost point (the first one listed
    // when several share the smallest x), closed by repeating that point at the end. Points on
    // a hull edge may be part of the hull. Fewer than 4 points are given back as they are.
    // Should the wrap get stuck, the warning "Couldn't find valid next point in hull" goes to
    // the engine log and the hull found so far is given.
    static std::vector<engine::Vector2> GetConvexHullOfPoints(
        const std::vector<engine::Vector2>& allPoints);

private:
    static float NormaliseAngle(float angle, float turn);
    static int FindNextHullPoint(const std::vector<engine::Vector2>& points,
                                 const std::vector<int>& hull, int current);
    static bool IsHullEdge(const std::vector<engine::Vector2>& points, int current, int candidate);
};

}  // namespace KeloUtilities::Geometry
