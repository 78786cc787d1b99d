#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Encrypts stored texts with AES-256-GCM under a key that is made at random for
// each install and kept in its own file (mode 0600) in the data folder, so no
// key ships with the game and a copied preference file alone reveals nothing.
//
// A stored text is ENCRYPTED_PREFIX followed by the Base64 of a fresh random
// 12-byte nonce, the cipher text and the 16-byte tag. The preference key the
// text is stored under is bound in as associated data, so a text moved to
// another key does not decrypt. The key itself is never logged.
class LocalStorageCipher {
public:
    static constexpr const char* KEY_FILE_NAME = "local-storage.key";
    static constexpr std::string_view ENCRYPTED_PREFIX = "aesgcm1:";
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t NONCE_SIZE = 12;
    static constexpr std::size_t TAG_SIZE = 16;

    // The cipher with the key kept in `folder`, made (and the folder too) when
    // there is none yet. A new key is written whole to "<file>.new-<pid>" and
    // linked into place, so the key file is never seen half written. An empty
    // key file (older builds could leave one when killed while making it) never
    // held a key and is replaced with a warning. A key file that is not a key
    // (another wrong size, not a plain file) is renamed to
    // "<file>.corrupt-<unix time>" and a new key is made; texts encrypted with
    // the old key then no longer decrypt. Throws
    // engine::InvalidOperationException for an empty folder and
    // engine::IOException when no key can be read or written.
    static std::unique_ptr<LocalStorageCipher> ForFolder(const std::filesystem::path& folder);

    ~LocalStorageCipher();
    LocalStorageCipher(const LocalStorageCipher&) = delete;
    LocalStorageCipher& operator=(const LocalStorageCipher&) = delete;

    // The stored form of `plainText` for the preference key `storageKey`.
    std::string Encrypt(std::string_view plainText, std::string_view storageKey) const;
    // The plain text, or nothing when `storedText` is not in the stored form,
    // was encrypted under another key or for another storage key, or was altered.
    std::optional<std::string> Decrypt(std::string_view storedText,
                                       std::string_view storageKey) const;

    const std::filesystem::path& KeyFile() const { return _keyFile; }

private:
    using Key = std::array<unsigned char, KEY_SIZE>;

    LocalStorageCipher(std::filesystem::path keyFile, const Key& key);

    std::filesystem::path _keyFile;
    Key _key;
};
