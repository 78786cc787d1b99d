/*
 * Keeps cached text in PlayerPrefs, either as it is or sealed by a cipher bound to a key folder.
 * Encrypted saves and reads both get that cipher from Cipher(), which builds it on first need. A
 * stored text that cannot be decrypted is set aside, reported and then read as empty.
 */
#include "foundation/cache/DefaultLocalStorageService.h"

#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/cache/LocalStorageCipher.h"
#include "foundation/logging/ErrorReporter.h"

DefaultLocalStorageService::DefaultLocalStorageService(std::filesystem::path keyFolder)
    : _keyFolder(std::move(keyFolder)) {}

DefaultLocalStorageService::~DefaultLocalStorageService() = default;

std::string DefaultLocalStorageService::ReadString(const std::string& key) {
    return engine::PlayerPrefs::GetString(key, "");
}

std::string DefaultLocalStorageService::ReadStringEncrypted(const std::string& key) {
    const std::string stored = engine::PlayerPrefs::GetString(key, "");
    // A missing entry is not sealed text, so it must not be reported as undecryptable.
    if (stored.empty())
        return {};
    std::optional<std::string> plain = Cipher().Decrypt(stored, key);
    if (!plain) {
        ReportUndecryptable(key, stored);
        // CachedValue takes empty text as nothing stored and falls back to its default without
        // parsing, so its own backup step does not run for this text.
        return {};
    }
    return std::move(*plain);
}

void DefaultLocalStorageService::SaveString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

void DefaultLocalStorageService::SaveStringEncrypted(const std::string& key,
                                                     const std::string& value) {
    engine::PlayerPrefs::SetString(key, Cipher().Encrypt(value, key));
}

void DefaultLocalStorageService::DeleteKey(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(key);
}

std::filesystem::path DefaultLocalStorageService::KeyFolder() const {
    if (!_keyFolder.empty())
        return _keyFolder;
    // Without a folder of its own the service follows the current application, and the path is
    // empty when there is none.
    const engine::Application* application = engine::Application::Current();
    return application ? application->PersistentDataPath() : std::filesystem::path{};
}

const LocalStorageCipher& DefaultLocalStorageService::Cipher() {
    std::filesystem::path folder = KeyFolder();
    // The folder can change between calls, so the cipher is rebuilt when it does. The null test is
    // needed for the first call, when an empty folder could match the remembered one.
    if (!_cipher || folder != _cipherFolder) {
        _cipher = LocalStorageCipher::ForFolder(folder);
        // Remembered only once the cipher exists: if building it throws, the next call tries
        // again.
        _cipherFolder = std::move(folder);
    }
    return *_cipher;
}

// The text is sealed, so keeping it verbatim reveals nothing; the key name is
// all the report needs.
void DefaultLocalStorageService::ReportUndecryptable(const std::string& key,
                                                     const std::string& storedText) {
    const std::string keptKey = key + std::string(UNDECRYPTABLE_KEY_SUFFIX);
    // The next save under the key replaces the entry, so this copy is what remains of the text. An
    // earlier copy is left alone.
    if (engine::PlayerPrefs::GetString(keptKey, "").empty())
        engine::PlayerPrefs::SetString(keptKey, storedText);
    ErrorReporter::LeaveBreadcrumb("Failed to decrypt cached value stored under \"" + key + "\"");
    ErrorReporter::LogHandledException(
        engine::FormatException("The value stored under \"" + key + "\" could not be decrypted."));
}
