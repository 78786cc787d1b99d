/*
 * Forwards each static call to the one store held by CurrentStore. SetStore swaps that store for
 * later calls without copying any values across, and a Batch ties a begin and end pair to a scope.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

namespace {

// Built on first use, so preferences work even during static initialisation elsewhere. It returns
// a reference so that SetStore can assign through it.
std::shared_ptr<IPrefsStore>& CurrentStore() {
    static std::shared_ptr<IPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    return store;
}

}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    CurrentStore()->SetString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return CurrentStore()->GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    CurrentStore()->SetInt(key, value);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return CurrentStore()->GetInt(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    CurrentStore()->SetFloat(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return CurrentStore()->GetFloat(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return CurrentStore()->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    CurrentStore()->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    CurrentStore()->DeleteAll();
}

void PlayerPrefs::Save() {
    CurrentStore()->Save();
}

void PlayerPrefs::SetStore(std::shared_ptr<IPrefsStore> store) {
    // Refusing null here keeps the pointer always set, which is why the calls above use it
    // unchecked.
    if (!store)
        throw ArgumentNullException("store");
    CurrentStore() = std::move(store);
}

std::shared_ptr<IPrefsStore> PlayerPrefs::Store() {
    return CurrentStore();
}

// Holds its own share of the store, so EndBatch reaches the store that saw BeginBatch even if
// SetStore ran in between.
PlayerPrefs::Batch::Batch() : _store(CurrentStore()) {
    _store->BeginBatch();
}

PlayerPrefs::Batch::~Batch() {
    _store->EndBatch();
}

}  // namespace engine
