#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "foundation/text/EnumNames.h"

namespace KeloUtilities {

// Flag tests, member lists, names and parsing of enumerations. The member lists need the
// enumeration's registered name table (EnumNames.h); the flag tests work on any enumeration.
// Member lists run in ascending order of the values read as unsigned numbers, members with
// one value in declaration order, so a "-1" member such as ALL_COLORS comes last.
class EnumUtils {
public:
    EnumUtils() = delete;

    // True when every bit of value is set in type; 0 is always contained. Both are read as
    // 32-bit integers; an enumeration of another width gives false.
    template <typename TType, typename T>
    static constexpr bool Has(TType type, T value) {
        if constexpr (Is32Bit<TType> && Is32Bit<T>) {
            const std::int32_t bits = ToInt32(value);
            return (ToInt32(type) & bits) == bits;
        } else {
            return false;
        }
    }

    // True when both, read as 32-bit integers, are equal; false for other widths.
    template <typename TType, typename T>
    static constexpr bool Is(TType type, T value) {
        if constexpr (Is32Bit<TType> && Is32Bit<T>) {
            return ToInt32(type) == ToInt32(value);
        } else {
            return false;
        }
    }

    // Every declared member, two members with one value giving two entries.
    template <RegisteredEnum T>
    static std::vector<T> GetValues() {
        std::vector<T> values;
        for (const auto& entry : EnumNames<T>::ENTRIES)
            values.push_back(entry.value);
        std::stable_sort(values.begin(), values.end(),
                         [](T a, T b) { return Unsigned(a) < Unsigned(b); });
        return values;
    }

    // Every declared member; then the first occurrence of each entry of excludes, in order,
    // is removed when present.
    template <RegisteredEnum T, typename Range = std::initializer_list<T>>
    static std::vector<T> GetAllEnumsExcluding(const Range& excludes) {
        std::vector<T> values = GetValues<T>();
        for (const T exclude : excludes) {
            const auto found = std::find(values.begin(), values.end(), exclude);
            if (found != values.end())
                values.erase(found);
        }
        return values;
    }

    template <RegisteredEnum T>
    static int GetEnumLength() {
        return static_cast<int>(std::size(EnumNames<T>::ENTRIES));
    }

    // The greatest and least member, compared as the enumeration's own integer type.
    template <RegisteredEnum T>
    static T GetMaxEnum() {
        return Extreme<T>([](T a, T b) { return Underlying(a) < Underlying(b); });
    }
    template <RegisteredEnum T>
    static T GetMinEnum() {
        return Extreme<T>([](T a, T b) { return Underlying(a) > Underlying(b); });
    }

    // A random member: one draw over all members. An enumeration without members gives its
    // default value without a draw.
    template <RegisteredEnum T>
    static T GetRandomEnum() {
        return RandomOf(GetValues<T>());
    }
    // A random member among the first maxNum members of the member list.
    template <RegisteredEnum T>
    static T GetRandomEnum(int maxNum) {
        if (maxNum < 1)
            throw engine::ArgumentOutOfRangeException("maxNum", "maxNum must be at least 1.");
        std::vector<T> values = GetValues<T>();
        if (static_cast<std::size_t>(maxNum) < values.size())
            values.resize(static_cast<std::size_t>(maxNum));
        return RandomOf(values);
    }
    // A random member of GetAllEnumsExcluding(excludes); the default value without a draw when
    // nothing is left.
    template <RegisteredEnum T, typename Range = std::initializer_list<T>>
    static T GetRandomEnumExcluding(const Range& excludes) {
        return RandomOf(GetAllEnumsExcluding<T>(excludes));
    }

    // The non-zero members wholly contained in value, composite members included.
    template <RegisteredEnum T>
    static std::vector<T> GetFlags(T value) {
        std::vector<T> flags;
        for (const T member : GetValues<T>()) {
            if (Unsigned(member) != 0 && (Unsigned(value) & Unsigned(member)) == Unsigned(member))
                flags.push_back(member);
        }
        return flags;
    }

    // The name of the first member with this value, if any.
    template <RegisteredEnum T>
    static std::optional<std::string_view> GetName(T value) {
        for (const auto& entry : EnumNames<T>::ENTRIES)
            if (entry.value == value)
                return entry.name;
        return std::nullopt;
    }

    // The member's name; for a flag set that no member equals, the names of the members that
    // make it up, largest first taken, written in ascending order and joined by ", "; else the
    // number.
    template <RegisteredEnum T>
    static std::string ToString(T value) {
        if (const auto name = GetName(value))
            return std::string(*name);
        if constexpr (IsFlagsEnum<T>()) {
            if (auto names = FlagNames(value))
                return *names;
        }
        return std::to_string(Underlying(value));
    }

    // A member name, names joined by commas (their values combined), or a decimal number.
    // Leading and trailing spaces are ignored. On failure result is left unchanged.
    template <RegisteredEnum T>
    static bool TryParse(std::string_view text, T& result) {
        return TryParse(text, false, result);
    }
    template <RegisteredEnum T>
    static bool TryParse(std::string_view text, bool ignoreCase, T& result) {
        text = Trim(text);
        if (text.empty())
            return false;
        if (text.front() == '-' || text.front() == '+' ||
            (text.front() >= '0' && text.front() <= '9'))
            return ParseNumber(text, result);
        UnsignedOf<T> combined = 0;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const auto member = FindByName<T>(Trim(text.substr(start, comma - start)), ignoreCase);
            if (!member)
                return false;
            combined |= Unsigned(*member);
            start = comma + 1;
        }
        result = static_cast<T>(combined);
        return true;
    }

private:
    template <typename T>
    struct UnderlyingOf {
        using type = T;
    };
    template <typename T>
    requires std::is_enum_v<T>
    struct UnderlyingOf<T> {
        using type = std::underlying_type_t<T>;
    };
    template <typename T>
    using UnsignedOf = std::make_unsigned_t<typename UnderlyingOf<T>::type>;

    template <typename T>
    static constexpr bool Is32Bit = (std::is_enum_v<T> ||
                                     std::is_integral_v<T>)&&!std::is_same_v<T, bool> &&
                                    sizeof(T) == 4;

    // Conversions between integer types of one width are modular, so an unsigned member
    // reads as its bit pattern.
    template <typename T>
    static constexpr std::int32_t ToInt32(T value) {
        return static_cast<std::int32_t>(static_cast<typename UnderlyingOf<T>::type>(value));
    }
    template <typename T>
    static constexpr auto Underlying(T value) {
        return static_cast<typename UnderlyingOf<T>::type>(value);
    }
    template <typename T>
    static constexpr UnsignedOf<T> Unsigned(T value) {
        return static_cast<UnsignedOf<T>>(Underlying(value));
    }

    template <typename T, typename Less>
    static T Extreme(Less less) {
        const std::vector<T> values = GetValues<T>();
        if (values.empty())
            throw engine::InvalidOperationException("Sequence contains no elements");
        return *std::max_element(values.begin(), values.end(), less);
    }

    template <typename T>
    static T RandomOf(const std::vector<T>& values) {
        if (values.empty())
            return T{};
        return values[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(values.size())))];
    }

    // Walks the members from the largest down, taking each that is wholly inside what is left.
    template <typename T>
    static std::optional<std::string> FlagNames(T value) {
        UnsignedOf<T> left = Unsigned(value);
        if (left == 0)
            return std::nullopt;
        const std::vector<T> values = GetValues<T>();
        std::vector<T> taken;
        for (auto it = values.rbegin(); it != values.rend() && left != 0; ++it) {
            const UnsignedOf<T> bits = Unsigned(*it);
            if (bits != 0 && (left & bits) == bits) {
                left &= static_cast<UnsignedOf<T>>(~bits);
                taken.push_back(*it);
            }
        }
        if (left != 0)
            return std::nullopt;
        std::string text;
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            if (!text.empty())
                text += ", ";
            text += *GetName(*it);
        }
        return text;
    }

    static constexpr std::string_view Trim(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        return text;
    }

    static constexpr bool EqualNames(std::string_view a, std::string_view b, bool ignoreCase) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i];
            char y = b[i];
            if (ignoreCase) {
                if (x >= 'A' && x <= 'Z')
                    x = static_cast<char>(x - 'A' + 'a');
                if (y >= 'A' && y <= 'Z')
                    y = static_cast<char>(y - 'A' + 'a');
            }
            if (x != y)
                return false;
        }
        return true;
    }

    template <typename T>
    static std::optional<T> FindByName(std::string_view name, bool ignoreCase) {
        if (name.empty())
            return std::nullopt;
        for (const auto& entry : EnumNames<T>::ENTRIES)
            if (EqualNames(entry.name, name, ignoreCase))
                return entry.value;
        return std::nullopt;
    }

    template <typename T>
    static bool ParseNumber(std::string_view text, T& result) {
        using U = typename UnderlyingOf<T>::type;
        if (text.front() == '+')
            text.remove_prefix(1);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size())
            return false;
        if (number < static_cast<std::int64_t>(std::numeric_limits<U>::min()))
            return false;
        if constexpr (sizeof(U) < sizeof(std::int64_t) || std::is_signed_v<U>) {
            if (number > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
                return false;
        }
        result = static_cast<T>(static_cast<U>(number));
        return true;
    }
};

}  // namespace KeloUtilities
