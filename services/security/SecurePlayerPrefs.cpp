/*
 * Wraps each preference value in a JSON record that carries a MAC, and checks that record on the
 * way back. The typed setters turn their value into text and go through SetString, which signs and
 * stores it; the typed getters go through ReadValidValue, which alone decides whether a record is
 * accepted, and then parse the text. Signing uses the primary HMAC key, while reading looks up the
 * key the record names, so records made with an earlier key stay readable as long as that key is
 * configured and usable.
 */
#include "services/security/SecurePlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>

#include "engine/crypto/Secure.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/time/DateTimeUtility.h"
#include "services/security/HMACUtil.h"
#include "services/security/SecurityConfiguration.h"
#include "services/security/SecurityException.h"

namespace KeloUtilities::Security {

namespace {

constexpr const char* REDACTED = "<redacted>";

// Writing and reading both come through here, so a change to the MAC input or its encoding makes
// the records already stored fail their check.
std::string MacFor(const std::string& key, const std::string& value, int version,
                   const SecurityKey& hmacKey) {
    return HMACUtil::GetBase64String_HMAC_SHA256(
        SecurePlayerPrefs::StringForHMAC(key, value, version), hmacKey.Key());
}

// Names the key that was asked for, since a malformed record cannot be relied on to name one. The
// exception is only logged, not thrown, so the read goes on to its default.
void ReportCorrupt(const std::string& key) {
    SecurityException error("Corrupt PlayerPrefs Data");
    error.With("Corrupt PlayerPrefs Data Key", key);
    error.With("Corrupt PlayerPrefs Data Value", REDACTED);
    ErrorReporter::LogHandledException(error);
}

void ReportInvalid(const std::string& key, const std::string& keyId) {
    SecurityException error("Invalid or tampered-with PlayerPrefs Data");
    error.With("Invalid PlayerPrefs Data",
               nlohmann::ordered_json{{"value", REDACTED}, {"keyId", keyId}, {"prefsKey", key}});
    ErrorReporter::LogHandledException(error);
}

}  // namespace

std::string SecurePlayerPrefs::StringForHMAC(const std::string& playerPrefsKey,
                                             const std::string& valueAsString, int dataVersion) {
    // Must stay exactly as it is, or stored version 1 records no longer match their MAC.
    if (dataVersion == LEGACY_DATA_VERSION)
        return playerPrefsKey + valueAsString;
    // Sizes are in bytes. Key "ab" with value "c" gives "2:ab1:c", key "a" with value "bc" gives
    // "1:a2:bc", so the border between key and value is part of what is signed.
    return std::to_string(playerPrefsKey.size()) + ":" + playerPrefsKey +
           std::to_string(valueAsString.size()) + ":" + valueAsString;
}

std::string SecurePlayerPrefs::GetDataStringForValue(const std::string& playerPrefsKey,
                                                     const std::string& value) {
    const auto configuration = SecurityConfiguration::CurrentConfiguration();
    const auto& hmacKey = configuration->PrimaryHmacKey;
    // A configuration may be built with a null primary key, so null is tested before the state.
    if (!hmacKey || !hmacKey->IsUsable())
        throw engine::InvalidOperationException("No usable primary HMAC key is configured.");
    nlohmann::ordered_json record = {
        {"mac", MacFor(playerPrefsKey, value, _CURRENT_DATA_VERSION, *hmacKey)},
        {"value", value},
        {"keyId", hmacKey->Identifier()},
        {"prefsKey", playerPrefsKey},
        {"dataVersion", _CURRENT_DATA_VERSION}};
    return record.dump();
}

// The record is built before the store is touched, so when signing throws the old entry stays as
// it was.
void SecurePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, GetDataStringForValue(key, value));
}

void SecurePlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    SetString(key, std::to_string(value));
}

std::optional<std::string> SecurePlayerPrefs::ReadValidValue(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key))
        return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(key);
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an object and so fails the test below.
    const auto record = nlohmann::json::parse(stored, nullptr, false);
    // Each contains must come before its lookup: operator[] on a const json object requires the
    // key to exist.
    const bool wellFormed = record.is_object() && record.contains("mac") &&
                            record["mac"].is_string() && record.contains("value") &&
                            record["value"].is_string() && record.contains("keyId") &&
                            record["keyId"].is_string() && record.contains("prefsKey") &&
                            record["prefsKey"].is_string() && record.contains("dataVersion") &&
                            record["dataVersion"].is_number_integer();
    if (!wellFormed) {
        // An unreadable record can never become valid: it goes, and the
        // caller gets its default.
        ReportCorrupt(key);
        engine::PlayerPrefs::DeleteKey(key);
        return std::nullopt;
    }
    const std::string keyId = record["keyId"];
    const std::string prefsKey = record["prefsKey"];
    const std::string value = record["value"];
    const int version = record["dataVersion"];
    const auto configuration = SecurityConfiguration::CurrentConfiguration();
    // Asked first because GetHmacKeyById throws for an unknown id. The record is reported but not
    // deleted, so it can be read again under a configuration that has the key.
    if (!configuration->HasHmacKeyWithId(keyId)) {
        ReportInvalid(prefsKey, keyId);
        return std::nullopt;
    }
    const auto hmacKey = configuration->GetHmacKeyById(keyId);
    const bool known = version == LEGACY_DATA_VERSION || version == _CURRENT_DATA_VERSION;
    // The version is tested before the MAC is computed, as StringForHMAC would treat any other
    // number like the current version. The key comparison is needed as well: a record copied under
    // another key still has a valid MAC for its own prefsKey. The MACs are compared in constant
    // time, so the timing does not tell how much of them matched.
    if (!known || !hmacKey->IsUsable() || prefsKey != key ||
        !engine::crypto::ConstantTimeEquals(MacFor(prefsKey, value, version, *hmacKey),
                                            record["mac"].get<std::string>())) {
        ReportInvalid(prefsKey, keyId);
        return std::nullopt;
    }
    return value;
}

std::string SecurePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return ReadValidValue(key).value_or(defaultValue);
}

std::int32_t SecurePlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    const auto text = ReadValidValue(key);
    if (!text)
        return defaultValue;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number in range: "12x" and "3000000000" both give the default.
    return error == std::errc() && end == text->data() + text->size() ? value : defaultValue;
}

void SecurePlayerPrefs::SetFloat(const std::string& key, float value) {
    std::array<char, 32> text{};
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f is stored as "0.1".
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        throw engine::ArgumentException("The value has no text form", "value");
    SetString(key, std::string(text.data(), end));
}

float SecurePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto text = ReadValidValue(key);
    if (!text)
        return defaultValue;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    const bool whole = error == std::errc() && end == text->data() + text->size();
    // from_chars also accepts "inf" and "nan", so those are turned into the default here.
    return whole && std::isfinite(value) ? value : defaultValue;
}

void SecurePlayerPrefs::SetDateTime(const std::string& key, const DateTime& value) {
    SetString(key, DateTimeUtility::FormatAsDateTime(value));
}

DateTime SecurePlayerPrefs::GetDateTime(const std::string& key) {
    // Tested first to tell a missing key from a bad value. Reading a malformed record deletes it,
    // so a second call for the same key ends here instead of at the format error.
    if (!HasKey(key))
        throw engine::KeyNotFoundException(
            "Attempted retrieval of a DateTime for an EncryptedPlayerPrefs key that does not "
            "exist.");
    DateTime parsed;
    if (!DateTimeUtility::TryParseDateTime(GetString(key, {}), parsed))
        throw engine::FormatException(
            "Attempted DateTime retrieval for a non-DateTime key in EncryptedPlayerPrefs.");
    return parsed;
}

void SecurePlayerPrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

void SecurePlayerPrefs::Save() {
    engine::PlayerPrefs::Save();
}

bool SecurePlayerPrefs::HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

void SecurePlayerPrefs::DeleteKey(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace KeloUtilities::Security
