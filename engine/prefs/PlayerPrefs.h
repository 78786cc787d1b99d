#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefsStore.h"

namespace engine {

// The game's preferences, by key: a static front over the current store. Until
// a store is set it is an in-memory one, so tests and headless runs never touch
// the disk unless they ask to. Reading a key as another kind than it was set
// with gives the default (see IPrefsStore). Main thread only.
class PlayerPrefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Replaces the store every call above goes to; null is refused
    // (ArgumentNullException).
    static void SetStore(std::shared_ptr<IPrefsStore> store);
    static std::shared_ptr<IPrefsStore> Store();

    // Everything set while a Batch lives is written in one transaction of the
    // store it began on (IPrefsStore::BeginBatch), so a kill keeps all or none.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::shared_ptr<IPrefsStore> _store;
    };
};

}  // namespace engine
