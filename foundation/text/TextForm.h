#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "foundation/extensions/NullValue.h"
#include "foundation/text/EnumUtils.h"
#include "foundation/text/Utf8.h"

namespace KeloUtilities {

// The text form of a value in log lines: a type's own ToString() where it has one, the
// member name of a registered enumeration, "True"/"False", numbers in their shortest decimal
// form, and what a pointer-like value points to. A null value has no text form and is a
// null-reference error; callers that allow nulls test IsNullValue first.
class TextForm {
public:
    TextForm() = delete;

    template <typename T>
    static std::string Of(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            if (value == nullptr)
                throw engine::NullReferenceException();
            return std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_same_v<T, char32_t>) {
            return Utf8::Encode(value);
        } else if constexpr (requires { std::string(value.ToString()); }) {
            return std::string(value.ToString());
        } else if constexpr (Nullable<T> && requires { *value; }) {
            if (IsNullValue(value))
                throw engine::NullReferenceException();
            return Of(*value);
        } else if constexpr (RegisteredEnum<T>) {
            return EnumUtils::ToString(value);
        } else if constexpr (std::is_enum_v<T>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (fmt::is_formattable<T>::value) {
            return fmt::format("{}", value);
        } else {
            static_assert(sizeof(T) == 0, "This type has no text form: give it a ToString().");
        }
    }
};

}  // namespace KeloUtilities
