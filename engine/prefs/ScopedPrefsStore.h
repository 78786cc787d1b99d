#pragma once

#include <memory>

#include "engine/prefs/IPrefsStore.h"

namespace engine {

// Points PlayerPrefs at a store of its own for the lifetime of the scope (a fresh
// in-memory one unless given another) and puts the previous store back after.
class ScopedPrefsStore {
public:
    ScopedPrefsStore();
    explicit ScopedPrefsStore(std::shared_ptr<IPrefsStore> store);
    ~ScopedPrefsStore();
    ScopedPrefsStore(const ScopedPrefsStore&) = delete;
    ScopedPrefsStore& operator=(const ScopedPrefsStore&) = delete;

    IPrefsStore& operator*() { return *_store; }
    IPrefsStore* operator->() { return _store.get(); }

private:
    std::shared_ptr<IPrefsStore> _store;
    std::shared_ptr<IPrefsStore> _previous;
};

}  // namespace engine
