#pragma once

#include <cstdint>

namespace engine {

// Scalar helpers with the engine's float conventions (degrees in the public API, clamped
// interpolation by default). Integer conversions never invoke undefined behaviour: values
// outside the int range clamp to INT_MIN/INT_MAX and NaN converts to 0.
struct Mathf final {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    // Smallest positive (denormal) float, the tolerance floor of Approximately.
    static constexpr float EPSILON = 1.401298e-45f;
    static constexpr float INFINITY_F = __builtin_huge_valf();
    static constexpr float NEGATIVE_INFINITY_F = -__builtin_huge_valf();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b as a clamped fraction; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Steps current towards target by at most maxDelta without overshooting.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // |a - b| < max(1e-6 * max(|a|, |b|), EPSILON * 8): relative for large values,
    // effectively exact near zero.
    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    // Wraps t into [0, length]; length <= 0 or NaN gives 0.
    static float Repeat(float t, float length);
    // Bounces t back and forth between 0 and length; length <= 0 or NaN gives 0.
    static float PingPong(float t, float length);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp along the shorter way round the circle; t is clamped.
    static float LerpAngle(float a, float b, float t);
    // Hermite ease between from and to; t is clamped.
    static float SmoothStep(float from, float to, float t);

    // Round half to even (2.5 -> 2, 3.5 -> 4), matching the usual game-engine behaviour.
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    static float Round(float value);
    static float Floor(float value);
    static float Ceil(float value);

    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    // INT_MIN has no positive counterpart; it maps to INT_MAX instead of overflowing.
    static constexpr int Abs(int value) {
        return value >= 0 ? value : (value == INT32_MIN ? INT32_MAX : -value);
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Pow(float base, float exponent);
    static float Sqrt(float value);
    static float Log(float value);
    static float Log(float value, float base);
    static float Log10(float value);
    static float Exp(float power);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float value);
    static float Acos(float value);
    static float Atan(float value);
    static float Atan2(float y, float x);

    static constexpr bool IsPowerOfTwo(int value) {
        return value > 0 && (value & (value - 1)) == 0;
    }
    // Smallest power of two >= value. Values <= 1 give 1; values above 2^30 give 2^30,
    // the largest power of two an int can hold.
    static int NextPowerOfTwo(int value);
    // Nearest power of two; a value exactly between two powers goes to the larger one.
    static int ClosestPowerOfTwo(int value);
};

}  // namespace engine
