/*
 * Looks up one boolean parameter among experiments and overrides and compares it with the desired
 * value.
 */
#include "services/experiments/VaroCondition.h"

#include "services/experiments/Varo.h"

namespace KeloUtilities {

bool VaroCondition::IsConditionMet() const {
    bool value = false;
    if (!Varo::TryGetData(_varoKey, value))
        value = false;
    return value == _desiredBoolean;
}

}  // namespace KeloUtilities
