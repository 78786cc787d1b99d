#include "foundation/grid/IntVector2.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/Random.h"

namespace {

// Unsigned arithmetic is modular, so wrapping sums and products are computed there and
// brought back; the conversion to int is modular too since C++20.
int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A float-to-int conversion outside the int range is undefined, so clamp first.
int ClampToInt(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double LOWEST = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double HIGHEST = static_cast<double>(std::numeric_limits<int>::max());
    if (value <= LOWEST)
        return std::numeric_limits<int>::min();
    if (value >= HIGHEST)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Round half to even without depending on the floating-point rounding mode.
int RoundHalfToEven(float value) {
    const double v = value;
    const double floor = std::floor(v);
    const double fraction = v - floor;
    double rounded = floor;
    if (fraction > 0.5) {
        rounded = floor + 1.0;
    } else if (fraction == 0.5) {
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    }
    return ClampToInt(rounded);
}

}  // namespace

IntVector2::IntVector2(const engine::Vector2& fromVector2)
    : x(RoundHalfToEven(fromVector2.x)), y(RoundHalfToEven(fromVector2.y)) {}

std::string IntVector2::ToString() const {
    return fmt::format("[{0}, {1}]", x, y);
}

int IntVector2::GetHashCode() const {
    return WrapAdd(WrapMul(WrapAdd(17 * 23, x), 23), y);
}

int IntVector2::RandomRange() const {
    if (y != std::numeric_limits<int>::max())
        return engine::Random::Range(x, y + 1);
    // y + 1 would overflow: draw over (x - 1, y] instead, which is the same set of values.
    if (x != std::numeric_limits<int>::min())
        return engine::Random::Range(y, x - 1);
    return static_cast<int>(engine::Random::NextUInt());
}

IntVector2 operator+(const IntVector2& a, const IntVector2& b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}

IntVector2 operator-(const IntVector2& a, const IntVector2& b) {
    return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)};
}

IntVector2 operator*(float scalar, const IntVector2& intVector0) {
    // The product is formed in float, as the component type of the vector it stands for.
    const float px = static_cast<float>(intVector0.x) * scalar;
    const float py = static_cast<float>(intVector0.y) * scalar;
    return {ClampToInt(std::trunc(static_cast<double>(px))),
            ClampToInt(std::trunc(static_cast<double>(py)))};
}

IntVector2 operator*(int integer, const IntVector2& intVector0) {
    return {WrapMul(integer, intVector0.x), WrapMul(integer, intVector0.y)};
}

std::ostream& operator<<(std::ostream& stream, const IntVector2& value) {
    return stream << value.ToString();
}
