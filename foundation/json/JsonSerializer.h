#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/json/JsonField.h"
#include "foundation/json/MalformedJsonException.h"

// Writes and reads the serialized fields of JsonSerializable types.
//
// Writing gives a JSON object with the fields in declaration order; compact text
// has no white space. Booleans are true/false, integers and enumerations decimal
// integers, floats the shortest text that reads back as the same float, texts
// JSON strings, vectors arrays and nested serializable types nested objects.
//
// Reading is lenient about shape and strict about types: members that are absent
// (or null) keep the field's current value, members the type does not have are
// ignored, a field's former names are accepted when its current name is absent.
// Text that is not JSON, JSON that is not an object, and a member whose value
// has the wrong type or does not fit the field throw MalformedJsonException.
class JsonSerializer {
public:
    using Json = nlohmann::ordered_json;

    // The JSON text of `value`. A before-write hook runs in place.
    template <JsonSerializable T>
    static std::string ToJson(T& value, bool prettyPrint = false) {
        return Dump(Write(value), prettyPrint);
    }
    // For a const value a before-write hook runs on a copy.
    template <JsonSerializable T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        return Dump(Write(value), prettyPrint);
    }

    // A new T (value-initialised) with the members of `text` read into it.
    template <JsonSerializable T>
    static T FromJson(std::string_view text) {
        T value{};
        FromJsonOverwrite(text, value);
        return value;
    }

    // Reads the members of `text` into `value`; absent members keep what it holds.
    // A type failure names the member and carries the text (data key "json");
    // members before the failing one have been read by then, so callers that
    // must not see half a value read into a fresh one (FromJson).
    template <JsonSerializable T>
    static void FromJsonOverwrite(std::string_view text, T& value) {
        Json json = Parse(text);
        try {
            Read(json, value);
        } catch (const MalformedJsonException& exception) {
            throw MalformedJsonException(exception.what(), std::string(text));
        }
    }

    // The JSON object of `text`; MalformedJsonException when it is not JSON or
    // not an object.
    static Json Parse(std::string_view text);

    // The text of `json`: compact, or indented by four spaces. Recursive: meant
    // for the values Write builds, whose depth is that of the declared types.
    static std::string Dump(const Json& json, bool prettyPrint = false);

    // The object form of `value` (T may be const: then a hook runs on a copy).
    template <class T>
    requires JsonSerializable<std::remove_const_t<T>>
    static Json Write(T& value) {
        using Plain = std::remove_const_t<T>;
        if constexpr (HasBeforeJsonWrite<Plain> && std::is_const_v<T>) {
            Plain copy = value;
            return Write(copy);
        } else {
            if constexpr (HasBeforeJsonWrite<Plain>)
                value.OnBeforeJsonWrite();
            Json json = Json::object();
            std::apply([&](const auto&... field) { (WriteMember(json, value, field), ...); },
                       Plain::SerializedFields());
            return json;
        }
    }

    // Reads the members of `json` (an object) into `value`, then runs its
    // after-read hook.
    template <JsonSerializable T>
    static void Read(const Json& json, T& value) {
        if (!json.is_object())
            throw WrongType(json, "an object", {});
        std::apply([&](const auto&... field) { (ReadMember(json, value, field), ...); },
                   T::SerializedFields());
        if constexpr (HasAfterJsonRead<T>)
            value.OnAfterJsonRead();
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    template <class T, class Field>
    static void WriteMember(Json& json, T& owner, const Field& field) {
        json[std::string(field.name)] = WriteValue(owner.*(field.member), field.name);
    }

    template <class V>
    static Json WriteValue(V&& value, std::string_view name) {
        using D = std::remove_cvref_t<V>;
        if constexpr (JsonSerializable<D>) {
            return Write(value);
        } else if constexpr (IsVector<D>::value) {
            Json array = Json::array();
            for (auto&& element : value) {
                if constexpr (std::is_same_v<typename D::value_type, bool>) {
                    array.push_back(static_cast<bool>(element));  // vector<bool> hands out proxies
                } else {
                    array.push_back(WriteValue(element, name));
                }
            }
            return array;
        } else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, std::string>) {
            return Json(value);
        } else if constexpr (std::is_enum_v<D>) {
            return Json(static_cast<std::underlying_type_t<D>>(value));
        } else if constexpr (std::is_integral_v<D>) {
            return Json(value);
        } else if constexpr (std::is_same_v<D, float>) {
            return WriteFloat(value, name);
        } else if constexpr (std::is_same_v<D, double>) {
            return WriteDouble(value, name);
        } else {
            static_assert(sizeof(D) == 0, "JsonSerializer cannot write this field type");
        }
    }

    template <class T, class Field>
    static void ReadMember(const Json& json, T& owner, const Field& field) {
        const Json* member =
            FindMember(json, field.name, field.formerNames.data(), field.formerNames.size());
        if (member != nullptr)
            ReadValue(*member, owner.*(field.member), field.name);
    }

    template <class V>
    static void ReadValue(const Json& json, V& out, std::string_view name) {
        if constexpr (JsonSerializable<V>) {
            if (!json.is_object())
                throw WrongType(json, "an object", name);
            Read(json, out);
        } else if constexpr (IsVector<V>::value) {
            out = ReadVector<V>(json, name);
        } else if constexpr (std::is_same_v<V, bool>) {
            if (!json.is_boolean())
                throw WrongType(json, "a boolean", name);
            out = json.get<bool>();
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!json.is_string())
                throw WrongType(json, "a string", name);
            out = json.get<std::string>();
        } else if constexpr (std::is_enum_v<V>) {
            out = static_cast<V>(ReadInteger<std::underlying_type_t<V>>(json, name));
        } else if constexpr (std::is_integral_v<V>) {
            out = ReadInteger<V>(json, name);
        } else if constexpr (std::is_same_v<V, float>) {
            out = ReadFloat(json, name);
        } else if constexpr (std::is_same_v<V, double>) {
            out = ReadDouble(json, name);
        } else {
            static_assert(sizeof(V) == 0, "JsonSerializer cannot read this field type");
        }
    }

    // A fresh vector: elements that are null become the element type's default.
    template <class V>
    static V ReadVector(const Json& json, std::string_view name) {
        if (!json.is_array())
            throw WrongType(json, "an array", name);
        V result;
        result.reserve(json.size());
        for (const Json& element : json) {
            typename V::value_type item{};
            if (!element.is_null())
                ReadValue(element, item, name);
            result.push_back(std::move(item));
        }
        return result;
    }

    template <class I>
    static I ReadInteger(const Json& json, std::string_view name) {
        if (json.is_number_unsigned()) {
            auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
                return static_cast<I>(value);
            }
        } else if (json.is_number_integer()) {
            auto value = json.get<std::int64_t>();
            if (std::in_range<I>(value))
                return static_cast<I>(value);
        } else if (json.is_number_float()) {
            // 12.0 is accepted for an integer field; 12.5 is not.
            std::int64_t value = 0;
            if (IntegralDouble(json.get<double>(), value) && std::in_range<I>(value)) {
                return static_cast<I>(value);
            }
        } else {
            throw WrongType(json, "an integer", name);
        }
        throw OutOfRange(json, name);
    }

    static void DumpValue(const Json& json, bool prettyPrint, int depth, std::string& out);
    static void DumpContainer(const Json& json, bool isObject, bool prettyPrint, int depth,
                              std::string& out);
    static void DumpDouble(double value, std::string& out);
    static const Json* FindMember(const Json& json, std::string_view name,
                                  const std::string_view* formerNames, std::size_t formerCount);
    static bool IntegralDouble(double value, std::int64_t& result);
    static Json WriteFloat(float value, std::string_view name);
    static Json WriteDouble(double value, std::string_view name);
    static float ReadFloat(const Json& json, std::string_view name);
    static double ReadDouble(const Json& json, std::string_view name);
    static MalformedJsonException WrongType(const Json& json, std::string_view expected,
                                            std::string_view name);
    static MalformedJsonException OutOfRange(const Json& json, std::string_view name);
};
