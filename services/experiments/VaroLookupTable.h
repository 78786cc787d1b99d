#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "services/experiments/VaroLookupTableData.h"

namespace KeloUtilities {

// The parameters of one experiment-service answer: per key, the candidate
// values newest start first, at most one per start time. A lookup gives the
// newest value whose window holds the present moment, converted to text, a
// 32-bit integer or a boolean. Conversions never depend on the player's
// locale: an integer is an optional sign and decimal digits, a boolean is
// True or False in any letter case, each with white space around allowed.
class VaroLookupTable {
public:
    class VaroKeyAlreadyExistsException : public engine::ArgumentException {
    public:
        VaroKeyAlreadyExistsException() = default;
        explicit VaroKeyAlreadyExistsException(const std::string& message)
            : engine::ArgumentException(message) {}
        const char* TypeName() const noexcept override { return "VaroKeyAlreadyExistsException"; }
    };

    // An empty key, or a second value for a key and start time, is reported as
    // handled and inserts nothing (the first value stays).
    void Insert(const std::string& key, const VaroLookupTableData& lookupTableData);

    // False for an unknown key or no active value. A value that does not
    // convert leaves a breadcrumb and a handled InvalidCastException and answers
    // false, without falling back to older values.
    template <typename T>
    bool TryGetValue(const std::string& key, T& value) const {
        return Lookup(key, value) != nullptr;
    }
    template <typename T>
    bool TryGetValue(const std::string& key, T& value,
                     std::optional<std::string>& variantName) const {
        const VaroLookupTableData* found = Lookup(key, value);
        if (!found)
            return false;
        // Emplaced, not assigned: GCC -O3 misreads optional assignment as uninitialised.
        if (found->variantName)
            variantName.emplace(*found->variantName);
        else
            variantName.reset();
        return true;
    }

    // The newest-start entry of each key, active or not.
    std::map<std::string, VaroLookupTableData> GetEntries() const;

    // The locale-independent readers the lookups use; false when the text
    // does not convert.
    static bool TryConvert(const std::optional<std::string>& text, std::string& value);
    static bool TryConvert(const std::optional<std::string>& text, std::int32_t& value);
    static bool TryConvert(const std::optional<std::string>& text, bool& value);

private:
    // The active entry whose value converted into `value`, or null.
    template <typename T>
    const VaroLookupTableData* Lookup(const std::string& key, T& value) const;
    const VaroLookupTableData* FindActive(const std::string& key) const;
    static void ReportIncompatibleType(const char* typeName, const std::string& key,
                                       const char* cause);

    std::map<std::string, std::vector<VaroLookupTableData>> _lookupTable;
};

template <typename T>
const VaroLookupTableData* VaroLookupTable::Lookup(const std::string& key, T& value) const {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::int32_t> ||
                      std::is_same_v<T, bool>,
                  "Varo values are text, 32-bit integers or booleans");
    const VaroLookupTableData* active = FindActive(key);
    if (!active)
        return nullptr;
    T converted{};
    if (!TryConvert(active->value, converted)) {
        const char* typeName = std::is_same_v<T, std::string> ? "String"
                               : std::is_same_v<T, bool>      ? "Boolean"
                                                              : "Int32";
        const char* cause = active->value
                                ? "The value does not convert to the requested type."
                                : "[Varo] Unable to convert Varo value to the requested type. "
                                  "Supported types for conversion are string, int, and bool.";
        ReportIncompatibleType(typeName, key, cause);
        return nullptr;
    }
    value = std::move(converted);
    return active;
}

}  // namespace KeloUtilities
