/*
 * Swaps the store behind PlayerPrefs and restores it on destruction. Nested scopes must end in
 * reverse order for the right store to return.
 */
#include "engine/prefs/ScopedPrefsStore.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

ScopedPrefsStore::ScopedPrefsStore() : ScopedPrefsStore(std::make_shared<MemoryPrefsStore>()) {}

ScopedPrefsStore::ScopedPrefsStore(std::shared_ptr<IPrefsStore> store)
    : _store(std::move(store)), _previous(PlayerPrefs::Store()) {
    PlayerPrefs::SetStore(_store);
}

ScopedPrefsStore::~ScopedPrefsStore() {
    PlayerPrefs::SetStore(_previous);
}

}  // namespace engine
