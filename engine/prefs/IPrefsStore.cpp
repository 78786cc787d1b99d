/*
 * Maps the alternative a value holds to its kind; the last return covers std::string, the only one
 * left.
 */
#include "engine/prefs/IPrefsStore.h"

namespace engine {

PrefKind KindOf(const PrefValue& value) {
    if (std::holds_alternative<std::int32_t>(value))
        return PrefKind::Int;
    if (std::holds_alternative<float>(value))
        return PrefKind::Float;
    return PrefKind::String;
}

}  // namespace engine
