/*
 * Maps the client's keys onto prefixed entries in the engine's preferences and keeps a JSON index
 * of them. Setters write the value and then register the key through AddKey; deletions take it out
 * again. The index is held in memory in _keys and written back whole by WriteIndex whenever it
 * changes, while values are read straight from the engine.
 */
#include "analytics/client/NSPlayerPrefs.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "analytics/client/StoredEntry.h"
#include "engine/prefs/PlayerPrefs.h"

namespace VexloKit {

bool NSPlayerPrefs::StringsCollection::Contains(std::string_view val) const {
    return std::find(values.begin(), values.end(), val) != values.end();
}

void NSPlayerPrefs::StringsCollection::Remove(std::string_view val) {
    // Removing the first match is enough, since AddKey does not register a key twice.
    const auto found = std::find(values.begin(), values.end(), val);
    if (found != values.end())
        values.erase(found);
}

NSPlayerPrefs::NSPlayerPrefs(std::string inNamespace) : _namespace(std::move(inNamespace)) {
    ReloadAllKeys();
}

std::string NSPlayerPrefs::ToNamespacedKey(std::string_view key) const {
    return "namespace::" + _namespace + "::" + std::string(key);
}

std::string NSPlayerPrefs::NamespaceKey() const {
    return "::namespace_keys::" + _namespace;
}

NSPlayerPrefs::StringsCollection NSPlayerPrefs::ParseIndex(const std::string& text) {
    StringsCollection collection;
    // Empty text means that no index is stored yet; the JSON parser would throw on it. Other
    // malformed text does throw, and the callers handle that.
    if (text.empty())
        return collection;
    const nlohmann::json json = nlohmann::json::parse(text);
    for (const auto& value : json.at("values"))
        collection.values.push_back(value.get<std::string>());
    return collection;
}

void NSPlayerPrefs::ReloadAllKeys() {
    const std::string text = engine::PlayerPrefs::GetString(NamespaceKey());
    try {
        _keys = ParseIndex(text);
    } catch (const std::exception& e) {
        // The old text is reported before it is overwritten with an empty index. The entries
        // themselves stay in place, and a key is listed again when it is next written.
        StoredEntry::ReportDiscarded(NamespaceKey(), text, e);
        _keys = {};
        WriteIndex();
    }
}

void NSPlayerPrefs::SetString(std::string_view key, std::string_view val) {
    engine::PlayerPrefs::SetString(ToNamespacedKey(key), val);
    AddKey(key);
}

void NSPlayerPrefs::SetInt(std::string_view key, std::int32_t val) {
    engine::PlayerPrefs::SetInt(ToNamespacedKey(key), val);
    AddKey(key);
}

void NSPlayerPrefs::SetLong(std::string_view key, std::int64_t val) {
    // Stored as decimal text, because the integer entries hold only 32 bits.
    SetString(key, std::to_string(val));
}

std::string NSPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return engine::PlayerPrefs::GetString(ToNamespacedKey(key), defaultValue);
}

std::int32_t NSPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return engine::PlayerPrefs::GetInt(ToNamespacedKey(key), defaultValue);
}

std::int64_t NSPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) const {
    const std::string text = GetString(key);
    if (text.empty())
        return defaultValue;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number in range: "12x" leaves characters over and an overflow
    // sets the error code, so both yield the default.
    if (ec != std::errc() || ptr != end)
        return defaultValue;
    return value;
}

bool NSPlayerPrefs::HasKey(std::string_view key) const {
    return engine::PlayerPrefs::HasKey(ToNamespacedKey(key));
}

void NSPlayerPrefs::DeleteKey(std::string_view key) {
    engine::PlayerPrefs::DeleteKey(ToNamespacedKey(key));
    if (_keys.Contains(key)) {
        _keys.Remove(key);
        WriteIndex();
    }
}

std::vector<std::string> NSPlayerPrefs::AllKeys() const {
    try {
        // Parsed from the store rather than taken from _keys, so keys indexed by another instance
        // of the same namespace are found too. The copy in memory serves only when the stored
        // index is unreadable.
        return ParseIndex(engine::PlayerPrefs::GetString(NamespaceKey())).values;
    } catch (const std::exception&) {
        return _keys.values;
    }
}

void NSPlayerPrefs::DeleteAll() {
    for (const std::string& key : AllKeys())
        engine::PlayerPrefs::DeleteKey(ToNamespacedKey(key));
    // The index entry itself remains, as an empty list.
    _keys = {};
    WriteIndex();
}

void NSPlayerPrefs::AddKey(std::string_view key) {
    // Overwriting a known key therefore costs no index write.
    if (_keys.Contains(key))
        return;
    _keys.Add(std::string(key));
    WriteIndex();
}

void NSPlayerPrefs::WriteIndex() const {
    nlohmann::ordered_json json;
    json["values"] = _keys.values;
    engine::PlayerPrefs::SetString(NamespaceKey(), json.dump());
}

}  // namespace VexloKit
