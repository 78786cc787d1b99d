#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>

namespace engine {

namespace {

// Converts an already integral double to int, saturating instead of overflowing; the
// caller has rounded, so only range and NaN remain to handle.
int SaturateToInt(double integral) {
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (integral <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(integral);
}

// Half-to-even rounding that does not depend on the floating-point environment's rounding
// mode, which std::nearbyint would.
double RoundHalfToEven(double value) {
    const double floored = std::floor(value);
    const double fraction = value - floored;
    if (fraction < 0.5) {
        return floored;
    }
    if (fraction > 0.5) {
        return floored + 1.0;
    }
    return std::fmod(floored, 2.0) == 0.0 ? floored : floored + 1.0;
}

}  // namespace

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), EPSILON * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    // A zero, negative or NaN period has no meaningful wrap; 0 beats propagating NaN.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::SmoothStep(float from, float to, float t) {
    const float u = Clamp01(t);
    const float eased = u * u * (3.0f - 2.0f * u);
    return to * eased + from * (1.0f - eased);
}

int Mathf::RoundToInt(float value) {
    return SaturateToInt(RoundHalfToEven(value));
}
int Mathf::FloorToInt(float value) {
    return SaturateToInt(std::floor(static_cast<double>(value)));
}
int Mathf::CeilToInt(float value) {
    return SaturateToInt(std::ceil(static_cast<double>(value)));
}

float Mathf::Round(float value) {
    // Infinities and NaN pass through unchanged; floor/fmod would keep them anyway, but
    // being explicit avoids inf - inf producing NaN.
    if (!std::isfinite(value)) {
        return value;
    }
    return static_cast<float>(RoundHalfToEven(value));
}

float Mathf::Floor(float value) {
    return std::floor(value);
}
float Mathf::Ceil(float value) {
    return std::ceil(value);
}
float Mathf::Pow(float base, float exponent) {
    return std::pow(base, exponent);
}
float Mathf::Sqrt(float value) {
    return std::sqrt(value);
}
float Mathf::Log(float value) {
    return std::log(value);
}
float Mathf::Log(float value, float base) {
    return std::log(value) / std::log(base);
}
float Mathf::Log10(float value) {
    return std::log10(value);
}
float Mathf::Exp(float power) {
    return std::exp(power);
}
float Mathf::Sin(float radians) {
    return std::sin(radians);
}
float Mathf::Cos(float radians) {
    return std::cos(radians);
}
float Mathf::Tan(float radians) {
    return std::tan(radians);
}
float Mathf::Asin(float value) {
    return std::asin(value);
}
float Mathf::Acos(float value) {
    return std::acos(value);
}
float Mathf::Atan(float value) {
    return std::atan(value);
}
float Mathf::Atan2(float y, float x) {
    return std::atan2(y, x);
}

int Mathf::NextPowerOfTwo(int value) {
    constexpr int LARGEST = 1 << 30;
    if (value <= 1) {
        return 1;
    }
    if (value >= LARGEST) {
        return LARGEST;
    }
    int power = 1;
    while (power < value) {
        power <<= 1;
    }
    return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next > 1 ? next >> 1 : 1;
    // Compare in the wider type: value - previous can't overflow, but keep it obvious.
    const long long below = static_cast<long long>(value) - previous;
    const long long above = static_cast<long long>(next) - value;
    return below < above ? previous : next;
}

}  // namespace engine
