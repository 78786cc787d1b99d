/*
 * Lets tests compare vectors and rotations within a tolerance and see both values when they
 * differ. The comparison is left to the math types, and the result is a gtest AssertionResult for
 * use inside EXPECT_TRUE, which prints the attached text on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline std::string Describe(const Vector3& v) {
    // A stream prints six significant digits by default, so two values that differ slightly can
    // look the same in a failure message.
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Describe(const Quaternion& q) {
    std::ostringstream out;
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return out.str();
}

inline ::testing::AssertionResult VectorNear(const Vector3& expected, const Vector3& actual,
                                             float epsilon = 1e-5f) {
    if (Vector3::ApproximatelyEqual(expected, actual, epsilon)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << Describe(expected) << ", got " << Describe(actual);
}

// Same rotation: q and -q are accepted as equal.
inline ::testing::AssertionResult RotationNear(const Quaternion& expected, const Quaternion& actual,
                                               float epsilon = 1e-5f) {
    if (Quaternion::ApproximatelyEqual(expected, actual, epsilon)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << Describe(expected) << ", got " << Describe(actual);
}

}  // namespace engine::testing
