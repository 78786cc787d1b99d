#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <tuple>

#include "engine/math/Vector2.h"
#include "foundation/json/JsonField.h"

// A board cell, an offset between two cells or a neighbour direction: x counts columns from
// the left, y counts rows from the bottom. Cells key hash sets and maps all over the board
// rules, so the equality and the hash code are fixed values that other code may rely on.
// Arithmetic wraps in 32 bits like the integer maths it stands for, never overflowing.
struct IntVector2 {
    // Marks "no index" where an integer index is expected; not a cell.
    static constexpr int VOID_INDEX = -1;

    int x = 0;
    int y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(int p1, int p2) : x(p1), y(p2) {}
    // Each component rounded to the nearest integer, halves to the even neighbour.
    explicit IntVector2(const engine::Vector2& fromVector2);

    engine::Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // "[x, y]".
    std::string ToString() const;

    bool Equals(const IntVector2& b) const { return *this == b; }
    // (17 * 23 + x) * 23 + y, wrapping: 8993 + 23x + y.
    int GetHashCode() const;

    // A uniform integer from x to y, both included, from the shared random generator.
    int RandomRange() const;

    // Content assets store a cell as its two fields, x then y.
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("x", &IntVector2::x), JsonField("y", &IntVector2::y)};
    }

    friend constexpr bool operator==(const IntVector2& a, const IntVector2& b) = default;

    static const IntVector2 zero;
    static const IntVector2 right;
    static const IntVector2 up;
    static const IntVector2 one;
    static const IntVector2 negativeOne;
    // Clockwise from the right-hand neighbour as seen on the y-up board.
    static const std::array<IntVector2, 8> Adjacent8WayDirections;
    static const std::array<IntVector2, 4> Adjacent4WayDirections;
};

inline constexpr IntVector2 IntVector2::zero{0, 0};
inline constexpr IntVector2 IntVector2::right{1, 0};
inline constexpr IntVector2 IntVector2::up{0, 1};
inline constexpr IntVector2 IntVector2::one{1, 1};
inline constexpr IntVector2 IntVector2::negativeOne{-1, -1};
inline constexpr std::array<IntVector2, 8> IntVector2::Adjacent8WayDirections{
    {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
inline constexpr std::array<IntVector2, 4> IntVector2::Adjacent4WayDirections{
    {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};

IntVector2 operator+(const IntVector2& a, const IntVector2& b);
IntVector2 operator-(const IntVector2& a, const IntVector2& b);
// Components scaled as floats and truncated toward zero (NaN gives 0, results beyond the
// integer range are clamped to it).
IntVector2 operator*(float scalar, const IntVector2& intVector0);
IntVector2 operator*(int integer, const IntVector2& intVector0);

std::ostream& operator<<(std::ostream& stream, const IntVector2& value);

template <>
struct std::hash<IntVector2> {
    std::size_t operator()(const IntVector2& value) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned int>(value.GetHashCode()));
    }
};
