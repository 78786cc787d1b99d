/*
 * Keeps preferences in one ordered map from key to variant. The typed setters all go through Set,
 * and the typed getters through FindAs, which turns both a missing key and a value of another kind
 * into null, so the default is returned for either.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

// The map's transparent comparator lets the view be looked up directly; a std::string key is built
// only for a new entry. Assigning the variant replaces the old kind along with the value.
void MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
    auto found = _entries.find(key);
    if (found != _entries.end()) {
        found->second = std::move(value);
    } else {
        _entries.emplace(std::string(key), std::move(value));
    }
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void MemoryPrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

// The pointer leads into the map and holds only until the entry is changed or erased, so the
// getters copy from it at once.
template <typename T>
const T* MemoryPrefsStore::FindAs(std::string_view key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : std::get_if<T>(&found->second);
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

std::int32_t MemoryPrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = FindAs<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return _entries.contains(key);
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto found = _entries.find(key);
    if (found != _entries.end())
        _entries.erase(found);
}

void MemoryPrefsStore::DeleteAll() {
    _entries.clear();
}

// Returns a copy of whatever kind is held, so later changes to the store do not affect it.
std::optional<PrefValue> MemoryPrefsStore::Find(std::string_view key) const {
    auto found = _entries.find(key);
    if (found == _entries.end())
        return std::nullopt;
    return found->second;
}

}  // namespace engine
