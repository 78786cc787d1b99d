#pragma once

#include <type_traits>

// Bitwise operators for the board's flag-set enumerations (kinds, colours, neighbour
// directions). Sets of them are combined with | and tested with &, as plain integers would
// be; an enumeration opts in by specialising EnableFlagOperators next to its declaration.
template <typename T>
struct EnableFlagOperators : std::false_type {};

template <typename T>
concept FlagEnum = std::is_enum_v<T> && EnableFlagOperators<T>::value;

template <FlagEnum T>
constexpr std::underlying_type_t<T> ToBits(T value) {
    return static_cast<std::underlying_type_t<T>>(value);
}

template <FlagEnum T>
constexpr T operator|(T a, T b) {
    return static_cast<T>(ToBits(a) | ToBits(b));
}

template <FlagEnum T>
constexpr T operator&(T a, T b) {
    return static_cast<T>(ToBits(a) & ToBits(b));
}

template <FlagEnum T>
constexpr T operator^(T a, T b) {
    return static_cast<T>(ToBits(a) ^ ToBits(b));
}

template <FlagEnum T>
constexpr T operator~(T a) {
    return static_cast<T>(~ToBits(a));
}

template <FlagEnum T>
constexpr T& operator|=(T& a, T b) {
    return a = a | b;
}

template <FlagEnum T>
constexpr T& operator&=(T& a, T b) {
    return a = a & b;
}

// True when the two sets share at least one bit.
template <FlagEnum T>
constexpr bool SharesAnyFlag(T a, T b) {
    return (ToBits(a) & ToBits(b)) != 0;
}

// True when exactly one bit is set.
template <FlagEnum T>
constexpr bool IsSingleFlag(T value) {
    const auto bits = static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(ToBits(value));
    return bits != 0 && (bits & (bits - 1)) == 0;
}
