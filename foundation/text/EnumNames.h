#pragma once

#include <iterator>
#include <string_view>
#include <type_traits>

namespace KeloUtilities {

template <typename T>
struct EnumEntry {
    T value;
    std::string_view name;
};

// C++ cannot list an enumeration's members, so each enumeration that needs its names (text
// forms, parsing, member lists) registers a table by specialising this template right after
// the enumeration is declared, in declaration order:
//
//     template <>
//     struct KeloUtilities::EnumNames<DizColor> {
//         static constexpr bool IS_FLAGS = true;  // optional: text forms decompose flag sets
//         static constexpr std::array ENTRIES{
//             KeloUtilities::EnumEntry<DizColor>{DizColor::None, "None"},
//             KeloUtilities::EnumEntry<DizColor>{DizColor::Random, "Random"},
//         };
//     };
template <typename T>
struct EnumNames {};

template <typename T>
concept RegisteredEnum = std::is_enum_v<T> && requires {
    {std::size(EnumNames<T>::ENTRIES)};
    { EnumNames<T>::ENTRIES[0].value } -> std::convertible_to<T>;
};

template <RegisteredEnum T>
constexpr bool IsFlagsEnum() {
    if constexpr (requires { EnumNames<T>::IS_FLAGS; }) {
        return EnumNames<T>::IS_FLAGS;
    } else {
        return false;
    }
}

}  // namespace KeloUtilities
