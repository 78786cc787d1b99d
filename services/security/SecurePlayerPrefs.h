#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"

namespace KeloUtilities::Security {

// Preferences a player cannot edit unnoticed: each value is stored in a JSON
// record with an HMAC-SHA256 over its key and value, made with the primary
// HMAC key of the installed configuration. A record that is corrupt, copied
// under another key, edited, or made with an unknown or inactive key reads as
// the caller's default after a handled report (the value itself is never
// reported). Numbers are written and read in the C locale's form.
class SecurePlayerPrefs {
public:
    static constexpr const char* _LOG_PREFIX = "[SecurePlayerPrefs]";
    // Version 1 records MAC the key and value run together ("ab"+"c" and
    // "a"+"bc" collide); version 2 length-prefixes both. Both are read.
    static constexpr int LEGACY_DATA_VERSION = 1;
    static constexpr int _CURRENT_DATA_VERSION = 2;

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Stored in DateTimeUtility's text form.
    static void SetDateTime(const std::string& key, const DateTime& value);
    // KeyNotFoundException for a missing key, FormatException for a value
    // that is not a date-time (or a record that does not check out).
    static DateTime GetDateTime(const std::string& key);
    static void SetOneTimeEventHasOccurred(const std::string& key) { SetInt(key, 1); }
    static bool GetOneTimeEventHasOccurred(const std::string& key) { return GetInt(key, 0) != 0; }
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Clears the whole preference store, plain entries included.
    static void DeleteAll();
    static void Save();

    // The stored text of a new record.
    static std::string GetDataStringForValue(const std::string& playerPrefsKey,
                                             const std::string& value);
    // The MAC input of a record of the given version.
    static std::string StringForHMAC(const std::string& playerPrefsKey,
                                     const std::string& valueAsString, int dataVersion);

private:
    static std::optional<std::string> ReadValidValue(const std::string& key);
};

}  // namespace KeloUtilities::Security
