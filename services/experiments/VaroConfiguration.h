#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "foundation/time/DateTime.h"
#include "services/experiments/VaroStorageConfiguration.h"

namespace KeloUtilities {

// What the caller tells the experiment client about the app and the player.
struct VaroConfiguration {
    // Assign variants by player id rather than by device.
    bool usePlayerIdAsBucket = false;
    std::function<std::string()> GetPlayerId;
    // Optional; the system's universal time without it.
    std::function<DateTime()> GetUtcNow;
    // The service's name of the app.
    std::string appName;
    std::string appVersion;
    // Zero means the default of 900 s.
    std::chrono::seconds minDurationBetweenRequests{0};
    VaroStorageConfiguration storageConfig;
};

}  // namespace KeloUtilities
