#pragma once

#include <string>

namespace KeloUtilities {

// A content condition on a boolean experiment parameter: met when the
// parameter's value equals the desired one. A key without a usable value
// reads as false, so it meets a desired false.
struct VaroCondition {
    std::string _varoKey;
    bool _desiredBoolean = false;

    bool IsConditionMet() const;
};

}  // namespace KeloUtilities
