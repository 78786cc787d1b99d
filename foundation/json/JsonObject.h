#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/MalformedJsonException.h"

// Base of objects that are read from JSON and must validate before use.
class JsonObject : public IJsonifiable {
public:
    bool IsValid() const override = 0;

    // The object read from `jsonString`. An object that reads but fails its
    // validation throws MalformedJsonException carrying the text.
    template <class T>
    requires std::is_base_of_v<IJsonifiable, T> && JsonSerializable<T>
    static T FromJson(std::string_view jsonString) {
        T result = JsonSerializer::FromJson<T>(jsonString);
        if (!result.IsValid()) {
            throw MalformedJsonException("Json Object has failed validation: " + TextForm(result),
                                         std::string(jsonString));
        }
        return result;
    }

    // Sets `result` to the default, then to the object read from `jsonString`
    // when that succeeds and validates. Reports nothing.
    template <class T>
    requires std::is_base_of_v<IJsonifiable, T> && JsonSerializable<T>
    static bool TryFromJson(std::string_view jsonString, T& result) {
        result = T{};
        try {
            T parsed = JsonSerializer::FromJson<T>(jsonString);
            if (!parsed.IsValid())
                return false;
            result = std::move(parsed);
            return true;
        } catch (...) {
            return false;
        }
    }

protected:
    JsonObject() = default;

private:
    // An object's own ToString when it has one, else its type's name.
    template <class T>
    static std::string TextForm(const T& value) {
        if constexpr (requires {
                          { value.ToString() } -> std::convertible_to<std::string>;
                      }) {
            return value.ToString();
        } else {
            return TypeName(typeid(value));
        }
    }

    static std::string TypeName(const std::type_info& type);
};
