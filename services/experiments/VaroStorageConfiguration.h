#pragma once

#include <functional>
#include <string>

#include "foundation/time/DateTime.h"

namespace KeloUtilities {

// The key-value store the experiment client keeps its last answer in.
struct VaroStorageConfiguration {
    std::function<bool(const std::string& key)> HasKey;
    std::function<void(const std::string& key)> DeleteKey;
    std::function<DateTime(const std::string& key)> GetDateTime;
    std::function<void(const std::string& key, const DateTime& dateTime)> SetDateTime;
    std::function<std::string(const std::string& key, const std::string& defaultValue)> GetString;
    std::function<void(const std::string& key, const std::string& value)> SetString;

    // Bound to the tamper-evident preferences (needs a security configuration).
    static VaroStorageConfiguration SecurePlayerPrefsConfig();
    // True when every callback is set.
    bool IsComplete() const;
};

}  // namespace KeloUtilities
