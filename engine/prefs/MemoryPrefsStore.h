#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/IPrefsStore.h"

namespace engine {

// Preferences held in memory only: the store tests and headless runs use, and
// the session's fallback when the preference file cannot be used.
class MemoryPrefsStore final : public IPrefsStore {
public:
    using Entries = std::map<std::string, PrefValue, std::less<>>;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;

    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

    void Set(std::string_view key, PrefValue value);
    // The value of `key`, or nothing when the key is missing.
    std::optional<PrefValue> Find(std::string_view key) const;
    const Entries& All() const { return _entries; }

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;

    Entries _entries;
};

}  // namespace engine
