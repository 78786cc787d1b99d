#pragma once

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The one set of near-equality checks for the engine's value types, actual
// first: EXPECT_TRUE(Near(transform->Position(), {1, 2, 0})). The failure
// shows both values.
namespace solvane::testing {

// Default tolerance: float noise of a few chained transforms, far below any
// distance a test means.
constexpr float NEAR_TOLERANCE = 1e-4f;
// Pixels: steps of 255 that blending and filtering may move a channel.
constexpr int PIXEL_TOLERANCE = 6;

namespace detail {

inline std::ostream& operator<<(std::ostream& out, const engine::Vector2& v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const engine::Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const engine::Quaternion& q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& out, const engine::Color& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline std::ostream& operator<<(std::ostream& out, const engine::Color32& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

template <typename T>
::testing::AssertionResult Verdict(bool near, const T& actual, const T& expected,
                                   double tolerance) {
    if (near)
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << actual << " is not within " << tolerance << " of " << expected;
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace detail

// The value as the failures show it, for traces.
template <typename T>
std::string Describe(const T& value) {
    using detail::operator<<;
    std::ostringstream text;
    text << value;
    return text.str();
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual,
                                       const engine::Vector2& expected,
                                       float tolerance = NEAR_TOLERANCE) {
    return detail::Verdict(engine::Vector2::ApproximatelyEqual(actual, expected, tolerance), actual,
                           expected, tolerance);
}

inline ::testing::AssertionResult Near(const engine::Vector3& actual,
                                       const engine::Vector3& expected,
                                       float tolerance = NEAR_TOLERANCE) {
    return detail::Verdict(engine::Vector3::ApproximatelyEqual(actual, expected, tolerance), actual,
                           expected, tolerance);
}

// The same rotation: q and -q are one.
inline ::testing::AssertionResult Near(const engine::Quaternion& actual,
                                       const engine::Quaternion& expected,
                                       float tolerance = NEAR_TOLERANCE) {
    return detail::Verdict(engine::Quaternion::ApproximatelyEqual(actual, expected, tolerance),
                           actual, expected, tolerance);
}

inline ::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected,
                                       float tolerance = NEAR_TOLERANCE) {
    return detail::Verdict(engine::Color::ApproximatelyEqual(actual, expected, tolerance), actual,
                           expected, tolerance);
}

// Pixels read back from a frame: red, green and blue within `tolerance` steps
// (blending and filtering move them a little); alpha is not compared.
inline ::testing::AssertionResult Near(const engine::Color32& actual,
                                       const engine::Color32& expected,
                                       int tolerance = PIXEL_TOLERANCE) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    return detail::Verdict(near, actual, expected, tolerance);
}

}  // namespace solvane::testing
