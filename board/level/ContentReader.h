#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "board/level/LevelFormatException.h"
#include "foundation/text/EnumNames.h"

// Reads one value of a content file and knows where it stands ("boardCells[3].diz.color"),
// so that every refusal names the file, the field and the reason. Enumerations are read by
// member name or as integers; flag sets also as "A, B" or an array of names. The reader
// points into the JSON it was made from, which must outlive it.
class ContentReader {
public:
    using Json = nlohmann::ordered_json;

    ContentReader(const Json& value, std::string file, std::string field = {});

    // The JSON of a content file's text; refused when it is not JSON.
    static Json ParseText(std::string_view text, const std::string& file);
    // The JSON of a content file under the resource root; refused when the path would leave
    // the root, the file is missing or unreadable, or it is not JSON.
    static Json LoadResource(const std::string& resourcePath, const std::string& file);

    const Json& Value() const { return *_value; }
    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }

    [[noreturn]] void Fail(const std::string& reason) const;

    // Objects. Unknown keys are refused: a misspelt key would otherwise be silently ignored.
    void ExpectObject() const;
    void ExpectOnlyKeys(std::initializer_list<std::string_view> keys) const;
    // Present and not null.
    bool Has(std::string_view key) const;
    ContentReader Child(std::string_view key) const;
    std::optional<ContentReader> OptionalChild(std::string_view key) const;
    // A member that must be present but may be null.
    ContentReader At(std::string_view key) const;

    // Arrays: ExpectArray gives the element count.
    std::size_t ExpectArray() const;
    ContentReader Element(std::size_t index, std::string_view note = {}) const;

    int AsInt() const;
    int AsInt(int min, int max) const;
    bool AsBool() const;
    std::string AsString() const;
    // A picture named by resource path; it must lie inside the resource root and exist.
    std::string AsPicturePath() const;
    // A string naming other content by id: a plain file name of letters, digits, '_' and
    // '-', so it can never point outside its folder.
    std::string AsContentId() const;
    static bool IsContentId(std::string_view id);
    template <KeloUtilities::RegisteredEnum T>
    T AsEnum() const;
    template <KeloUtilities::RegisteredEnum T>
    T AsFlags() const;

    // Optional members: the fallback when absent or null.
    int ReadInt(std::string_view key, int fallback) const;
    bool ReadBool(std::string_view key, bool fallback) const;
    std::string ReadString(std::string_view key, std::string fallback) const;
    template <KeloUtilities::RegisteredEnum T>
    T ReadEnum(std::string_view key, T fallback) const {
        const auto child = OptionalChild(key);
        return child ? child->AsEnum<T>() : fallback;
    }
    template <KeloUtilities::RegisteredEnum T>
    T ReadFlags(std::string_view key, T fallback) const {
        const auto child = OptionalChild(key);
        return child ? child->AsFlags<T>() : fallback;
    }

private:
    std::optional<std::int64_t> Integer() const;
    std::string Describe() const;

    template <typename T>
    static std::optional<T> FindName(std::string_view name) {
        for (const auto& entry : KeloUtilities::EnumNames<T>::ENTRIES)
            if (entry.name == name)
                return entry.value;
        return std::nullopt;
    }
    template <typename T>
    static std::string NameList() {
        std::string names;
        for (const auto& entry : KeloUtilities::EnumNames<T>::ENTRIES) {
            if (!names.empty())
                names += ", ";
            names += entry.name;
        }
        return names;
    }
    template <typename T>
    T FlagsFromNames(std::string_view text) const;

    const Json* _value;
    std::string _file;
    std::string _field;
};

template <KeloUtilities::RegisteredEnum T>
T ContentReader::AsEnum() const {
    using U = std::underlying_type_t<T>;
    if (_value->is_string()) {
        const std::string name = _value->get<std::string>();
        if (const auto member = FindName<T>(name))
            return *member;
        Fail("'" + name + "' is not one of " + NameList<T>());
    }
    const auto number = Integer();
    if (!number)
        Fail("must be a member name or an integer, not " + Describe());
    for (const auto& entry : KeloUtilities::EnumNames<T>::ENTRIES)
        if (static_cast<std::int64_t>(static_cast<U>(entry.value)) == *number)
            return entry.value;
    Fail(std::to_string(*number) + " is not one of " + NameList<T>());
}

template <typename T>
T ContentReader::FlagsFromNames(std::string_view text) const {
    using U = std::make_unsigned_t<std::underlying_type_t<T>>;
    U combined = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        const auto member = FindName<T>(part);
        if (!member)
            Fail("'" + std::string(part) + "' is not a member name");
        combined |= static_cast<U>(*member);
        start = comma + 1;
    }
    return static_cast<T>(combined);
}

template <KeloUtilities::RegisteredEnum T>
T ContentReader::AsFlags() const {
    using U = std::make_unsigned_t<std::underlying_type_t<T>>;
    if (_value->is_string())
        return FlagsFromNames<T>(_value->get<std::string>());
    if (_value->is_array()) {
        U combined = 0;
        for (std::size_t i = 0; i < _value->size(); ++i) {
            const ContentReader element = Element(i);
            if (!element.Value().is_string())
                element.Fail("must be a member name, not " + element.Describe());
            combined |= static_cast<U>(element.FlagsFromNames<T>(element.AsString()));
        }
        return static_cast<T>(combined);
    }
    const auto number = Integer();
    if (!number)
        Fail("must be a member name, an array of names or an integer, not " + Describe());
    if (*number < INT32_MIN || *number > INT32_MAX)
        Fail(std::to_string(*number) + " is out of range");
    U known = 0;
    for (const auto& entry : KeloUtilities::EnumNames<T>::ENTRIES)
        known |= static_cast<U>(entry.value);
    const auto bits = static_cast<U>(static_cast<std::int32_t>(*number));
    if ((bits & ~known) != 0)
        Fail(std::to_string(*number) + " holds bits that no member has");
    return static_cast<T>(bits);
}
