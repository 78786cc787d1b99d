/*
 * Gives Varo a configuration whose store is a plain map and whose clock is a plain field, so a
 * test can seed entries, read back what was written and move time. The callbacks made by Storage()
 * and Configuration() capture this object's address, so it must stay in place for as long as Varo
 * may call them.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/time/DateTime.h"
#include "foundation/time/DateTimeUtility.h"
#include "services/experiments/Varo.h"
#include "services/experiments/VaroStorageConfiguration.h"

namespace solvane::testing {

// The experiment client's store and clock under a test's control: entries
// in a map (dates in their stored text form) and a UTC time the test moves.
struct VaroTestSetup {
    std::map<std::string, std::string> stored;
    DateTime now = DateTime(2026, 12, 22, 12, 0, 0, 0, DateTimeKind::Utc);  // a Tuesday

    KeloUtilities::VaroStorageConfiguration Storage() {
        KeloUtilities::VaroStorageConfiguration storage;
        storage.HasKey = [this](const std::string& key) { return stored.count(key) != 0; };
        storage.DeleteKey = [this](const std::string& key) { stored.erase(key); };
        // at() throws std::out_of_range for a missing key, so HasKey has to be asked first;
        // GetString takes a fallback instead.
        storage.GetDateTime = [this](const std::string& key) {
            return DateTimeUtility::GetParsedDateTime(stored.at(key));
        };
        storage.SetDateTime = [this](const std::string& key, const DateTime& value) {
            stored[key] = DateTimeUtility::FormatAsDateTime(value);
        };
        storage.GetString = [this](const std::string& key, const std::string& fallback) {
            const auto found = stored.find(key);
            return found == stored.end() ? fallback : found->second;
        };
        storage.SetString = [this](const std::string& key, const std::string& value) {
            stored[key] = value;
        };
        return storage;
    }

    KeloUtilities::VaroConfiguration Configuration() {
        KeloUtilities::VaroConfiguration config;
        config.appName = "solvane";
        config.appVersion = "1.2.3";
        config.GetUtcNow = [this] { return now; };
        config.storageConfig = Storage();
        return config;
    }

    void Init() { KeloUtilities::Varo::Init(Configuration()); }
    // Seen at the next GetUtcNow call without a new Init, since that callback reads the field
    // itself.
    void Advance(std::int64_t seconds) { now = now.AddTicks(seconds * DateTime::TICKS_PER_SECOND); }
};

}  // namespace solvane::testing
