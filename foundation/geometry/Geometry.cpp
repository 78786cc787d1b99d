#include "foundation/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace KeloUtilities::Geometry {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float DEGREES_PER_TURN = 360.0f;
constexpr float RADIANS_PER_TURN = 6.2831855f;
// A normal shorter than this (1e-5) counts as the zero vector.
constexpr float ZERO_NORMAL_SQR_LENGTH = 1e-10f;
constexpr float DEGENERATE_SEGMENT_SQR_LENGTH = 0.001f;

}  // namespace

float Geometry::NormaliseAngleDegrees(float angle) {
    return NormaliseAngle(angle, DEGREES_PER_TURN);
}

float Geometry::NormaliseAngleRadians(float angle) {
    return NormaliseAngle(angle, RADIANS_PER_TURN);
}

float Geometry::NormaliseAngle(float angle, float turn) {
    if (!std::isfinite(angle))
        throw engine::ArgumentOutOfRangeException("angle", "The angle must be finite.");
    // Stepping a turn at a time is exact for ordinary angles. Far out it would take millions
    // of steps, and once a turn is below the float's resolution it would never end, so the
    // remainder (exact as well) is taken first.
    if (Mathf::Abs(angle) > 1024.0f * turn)
        angle = std::fmod(angle, turn);
    while (angle < 0.0f)
        angle += turn;
    while (angle >= turn)
        angle -= turn;
    return angle;
}

bool Geometry::IntersectRayWithPlane(Vector3& hitPoint, const Ray& ray, const Vector3& planePoint,
                                     const Vector3& planeNormal) {
    const Vector3 normal =
        planeNormal.SqrMagnitude() < ZERO_NORMAL_SQR_LENGTH ? Vector3::Up() : planeNormal;
    const float denom = Vector3::Dot(ray.direction, normal);
    if (Mathf::Abs(denom) < Mathf::EPSILON) {
        hitPoint = Vector3::Zero();
        return false;
    }
    const float t = Vector3::Dot(planePoint - ray.origin, normal) / denom;
    hitPoint = ray.origin + ray.direction * t;
    return true;
}

Vector3 Geometry::RandomOnXZCircle() {
    const float r = engine::Random::Value();
    const float angle = r * 3.1415927f * 2.0f;
    return {Mathf::Cos(angle), 0.0f, Mathf::Sin(angle)};
}

Vector2 Geometry::FindClosestPointInLineToPoint(const Vector2& a, const Vector2& b,
                                                const Vector2& p) {
    const Vector2 d = b - a;
    const float lengthSquared = d.SqrMagnitude();
    if (lengthSquared < DEGENERATE_SEGMENT_SQR_LENGTH)
        return a;
    const float t = Vector2::Dot(p - a, d) / lengthSquared;
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + d * t;
}

bool Geometry::IsPointInConvexPolygon(std::span<const Vector2> convexClockwisePolygon,
                                      const Vector2& p) {
    const std::size_t count = convexClockwisePolygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 e = convexClockwisePolygon[i] - p;
        const Vector2 f = convexClockwisePolygon[(i + 1) % count] - p;
        // Negative when p lies left of the edge, which for a clockwise polygon is outside.
        if (e.y * f.x - e.x * f.y < 0.0f)
            return false;
    }
    return true;
}

float Geometry::DirectionOfPointToLIne(const Vector2& a, const Vector2& b, const Vector2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

std::vector<Vector2> Geometry::GetConvexHullOfPoints(const std::vector<Vector2>& allPoints) {
    if (allPoints.size() < 4)
        return allPoints;
    int start = 0;
    for (int i = 1; i < static_cast<int>(allPoints.size()); ++i)
        if (allPoints[static_cast<std::size_t>(i)].x < allPoints[static_cast<std::size_t>(start)].x)
            start = i;
    // Every step adds a point not yet in the hull or closes it, so the wrap ends after at
    // most one step per point.
    std::vector<int> hull{start};
    for (int current = start;;) {
        const int next = FindNextHullPoint(allPoints, hull, current);
        if (next < 0) {
            engine::Log::Warning("Couldn't find valid next point in hull");
            break;
        }
        hull.push_back(next);
        if (next == start)
            break;
        current = next;
    }
    std::vector<Vector2> points;
    points.reserve(hull.size());
    for (const int index : hull)
        points.push_back(allPoints[static_cast<std::size_t>(index)]);
    return points;
}

int Geometry::FindNextHullPoint(const std::vector<Vector2>& points, const std::vector<int>& hull,
                                int current) {
    const int start = hull.front();
    for (int candidate = 0; candidate < static_cast<int>(points.size()); ++candidate) {
        if (candidate == current)
            continue;
        if (candidate != start && std::find(hull.begin(), hull.end(), candidate) != hull.end())
            continue;
        if (IsHullEdge(points, current, candidate))
            return candidate;
    }
    return -1;
}

// Clockwise wrapping: no point may lie strictly left of the edge from current to candidate.
bool Geometry::IsHullEdge(const std::vector<Vector2>& points, int current, int candidate) {
    const Vector2& from = points[static_cast<std::size_t>(current)];
    const Vector2& to = points[static_cast<std::size_t>(candidate)];
    for (int j = 0; j < static_cast<int>(points.size()); ++j) {
        if (j == current || j == candidate)
            continue;
        if (DirectionOfPointToLIne(from, to, points[static_cast<std::size_t>(j)]) > 0.0f)
            return false;
    }
    return true;
}

}  // namespace KeloUtilities::Geometry
