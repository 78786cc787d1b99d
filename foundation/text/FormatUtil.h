#pragma once

#include <string>

#include "foundation/extensions/NullValue.h"
#include "foundation/text/TextForm.h"

namespace KeloUtilities {

// Log text of lists, sets and dictionaries, each element in its own text form (TextForm).
class FormatUtil {
public:
    FormatUtil() = delete;

    // A list: "[ a, b ]"; a set: "{ a, b }" in the set's order; a dictionary:
    // "{ { k1, v1 }, { k2, v2 } }" in its key order, a null value written as empty text.
    // A null element of a list or set is a null-reference error. Empty ones give "[  ]" and
    // "{  }".
    template <typename Collection>
    static std::string FormatForLogging(const Collection& collection) {
        if constexpr (requires { typename Collection::mapped_type; }) {
            return Join("{ ", collection, " }", [](const auto& entry) {
                return "{ " + TextForm::Of(entry.first) + ", " + ValueText(entry.second) + " }";
            });
        } else if constexpr (requires { typename Collection::key_type; }) {
            return Join("{ ", collection, " }",
                        [](const auto& element) { return TextForm::Of(element); });
        } else {
            return Join("[ ", collection, " ]",
                        [](const auto& element) { return TextForm::Of(element); });
        }
    }

private:
    template <typename Collection, typename Text>
    static std::string Join(const char* open, const Collection& collection, const char* close,
                            Text&& text) {
        std::string result = open;
        bool first = true;
        for (const auto& element : collection) {
            if (!first)
                result += ", ";
            result += text(element);
            first = false;
        }
        return result + close;
    }

    template <typename V>
    static std::string ValueText(const V& value) {
        if constexpr (Nullable<V>) {
            if (IsNullValue(value))
                return {};
        }
        return TextForm::Of(value);
    }
};

}  // namespace KeloUtilities
