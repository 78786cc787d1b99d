/*
 * Gives the cache tests a storage service that counts calls and a fixture that puts it behind the
 * cached values. Reads and saves made by a cached value pass through the counters to the default
 * storage, while Stored and Store go straight to PlayerPrefs and so leave the counts alone. The
 * service and the error reporter are global, so TearDown has to replace them.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/cache/DefaultLocalStorageService.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"

// Forwards to the default storage and counts what reaches it, per key.
class CountingStorageService final : public ILocalStorageService {
public:
    std::string ReadString(const std::string& key) override {
        ++reads[key];
        return _inner.ReadString(key);
    }
    std::string ReadStringEncrypted(const std::string& key) override {
        ++encryptedReads[key];
        return _inner.ReadStringEncrypted(key);
    }
    void SaveString(const std::string& key, const std::string& value) override {
        ++saves[key];
        _inner.SaveString(key, value);
    }
    void SaveStringEncrypted(const std::string& key, const std::string& value) override {
        ++encryptedSaves[key];
        _inner.SaveStringEncrypted(key, value);
    }
    // Deletions are passed on but not counted.
    void DeleteKey(const std::string& key) override { _inner.DeleteKey(key); }

    int Reads(const std::string& key) const { return CountOf(reads, key); }
    int Saves(const std::string& key) const { return CountOf(saves, key); }
    int EncryptedReads(const std::string& key) const { return CountOf(encryptedReads, key); }
    int EncryptedSaves(const std::string& key) const { return CountOf(encryptedSaves, key); }

    std::map<std::string, int> reads, encryptedReads, saves, encryptedSaves;

private:
    // Looks the key up without inserting it; a key that was never used counts as 0.
    static int CountOf(const std::map<std::string, int>& counts, const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }

    DefaultLocalStorageService _inner;
};

// A fresh engine (its data folder holds the encryption key), an in-memory
// preference store, a recording error reporter, and a counting storage service
// behind every cached value.
class CacheFixture : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        storage = std::make_shared<CountingStorageService>();
        CachedValue<>::SetLocalStorageService(storage);
    }
    void TearDown() override {
        // The static setting shares ownership of the counting service, so without this line the
        // service would outlive the test and serve later ones.
        CachedValue<>::SetLocalStorageService(std::make_shared<DefaultLocalStorageService>());
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // The text under `key`, or nothing when the store does not have the key.
    static std::optional<std::string> Stored(const std::string& key) {
        if (!engine::PlayerPrefs::HasKey(key))
            return std::nullopt;
        return engine::PlayerPrefs::GetString(key);
    }
    static void Store(const std::string& key, const std::string& text) {
        engine::PlayerPrefs::SetString(key, text);
    }
    // The breadcrumb expected after a failed parse; tests compare it in full, quotes included.
    static std::string ParseBreadcrumb(const std::string& text) {
        return "Failed to parse cached value: \"" + text + "\"";
    }

    // As a member it is in place before SetUp runs and lasts until after TearDown, so the set-up
    // and the test body both use this store.
    engine::ScopedPrefsStore prefs;
    std::shared_ptr<RecordingErrorReporter> reports;
    std::shared_ptr<CountingStorageService> storage;
};
