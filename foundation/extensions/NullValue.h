#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace KeloUtilities {

// Values that can be null: pointers, smart pointers, scene-object handles, functions and
// optionals. A handle to a destroyed scene object is not null here: it still refers to it.
template <typename T>
concept NullComparable = requires(const T& value) {
    { value == nullptr } -> std::convertible_to<bool>;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
concept Nullable = NullComparable<T> || IsOptional<T>::value;

template <Nullable T>
constexpr bool IsNullValue(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else {
        return value == nullptr;
    }
}

}  // namespace KeloUtilities
