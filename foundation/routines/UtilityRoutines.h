#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace KeloUtilities {

// Short frame waits for routines.
class UtilityRoutines {
public:
    UtilityRoutines() = delete;

    // Waits three frames (long enough for a message sent to the platform to come
    // back), then runs `callBack` if one is given.
    static engine::Routine WaitForVireoSendMessageCallback(std::function<void()> callBack = {});
};

}  // namespace KeloUtilities
