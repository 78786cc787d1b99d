#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/cache/ILocalStorageService.h"

class LocalStorageCipher;

// The storage of cached values: the engine's preference store (PlayerPrefs),
// one text value per key, handed to the store at once on every save.
//
// The encrypted pair seals texts with LocalStorageCipher under the install's
// own key, kept in the key folder: the one given, else the running
// application's persistent data folder. A stored text that cannot be decrypted
// (the key file was lost, the text was altered) is reported as a breadcrumb and
// a handled exception and reads as empty text; before that, the stored text is
// copied verbatim under the key plus UNDECRYPTABLE_KEY_SUFFIX unless that
// already holds something, so the next save cannot destroy it should the key
// file turn up again.
class DefaultLocalStorageService final : public ILocalStorageService {
public:
    static constexpr std::string_view UNDECRYPTABLE_KEY_SUFFIX = ".undecryptable";

    explicit DefaultLocalStorageService(std::filesystem::path keyFolder = {});
    ~DefaultLocalStorageService() override;

    std::string ReadString(const std::string& key) override;
    // Empty text for an absent key. A stored text needs the key: without a key
    // folder that is engine::InvalidOperationException, and engine::IOException
    // when the key cannot be read or made.
    std::string ReadStringEncrypted(const std::string& key) override;
    void SaveString(const std::string& key, const std::string& value) override;
    // Throws engine::InvalidOperationException when there is no key folder and
    // engine::IOException when the key cannot be read or made.
    void SaveStringEncrypted(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

private:
    std::filesystem::path KeyFolder() const;
    const LocalStorageCipher& Cipher();
    void ReportUndecryptable(const std::string& key, const std::string& storedText);

    std::filesystem::path _keyFolder;
    // The key of the folder it was loaded from: tests and tools switch folders.
    std::unique_ptr<LocalStorageCipher> _cipher;
    std::filesystem::path _cipherFolder;
};
