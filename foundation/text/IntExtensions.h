#pragma once

#include <string>

namespace KeloUtilities {

class IntExtensions {
public:
    IntExtensions() = delete;

    // The number followed by its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 21st.
    // Negative numbers always take "th".
    static std::string ToOrdinal(int number);
};

}  // namespace KeloUtilities
