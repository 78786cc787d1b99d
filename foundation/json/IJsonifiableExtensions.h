#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonSerializer.h"

// Helpers over IJsonifiable objects.
class IJsonifiableExtensions {
public:
    IJsonifiableExtensions() = delete;

    // The object's JSON text: compact unless prettyPrint is set.
    template <class T>
    requires std::is_base_of_v<IJsonifiable, std::remove_const_t<T>> &&
        JsonSerializable<std::remove_const_t<T>>
    static std::string ToJson(T& instance, bool prettyPrint = false) {
        return JsonSerializer::ToJson(instance, prettyPrint);
    }

    // Removes every element whose IsValid is false, last index first. Elements
    // may be objects or pointers to them; a null pointer counts as invalid.
    template <class T>
    static void StripInvalidInstances(std::vector<T>& instances) {
        for (std::size_t i = instances.size(); i-- > 0;) {
            if (!IsValidInstance(instances[i]))
                instances.erase(instances.begin() + i);
        }
    }

private:
    static bool IsValidInstance(const IJsonifiable& instance) { return instance.IsValid(); }

    template <class P>
    requires requires(const P& pointer) { static_cast<const IJsonifiable&>(*pointer); }
    static bool IsValidInstance(const P& pointer) {
        return pointer != nullptr && static_cast<const IJsonifiable&>(*pointer).IsValid();
    }
};
