#pragma once

#include <string>

#include "engine/crypto/Digest.h"

namespace KeloUtilities::Security {

// Encrypts text for the device with the primary AES key of the installed
// configuration: AES-CBC (128, 192 or 256 by the key's size) with PKCS#7
// padding and a fresh random 16-byte IV per encryption, the result in
// standard Base64. The IV is not secret; the caller keeps it beside the text.
//
// With no configuration installed both operations raise the configuration's
// NullReferenceException; without a usable primary AES key, or with a key of
// another size, an InvalidOperationException.
class DeviceEncryption {
public:
    static constexpr std::size_t IV_LENGTH = 16;

    DeviceEncryption() = delete;

    static std::string Encrypt(const std::string& unencrypted, engine::crypto::Bytes& iv);
    // The text Encrypt took. ArgumentException for an IV that is not
    // IV_LENGTH bytes; SecurityException when the text is not Base64 or does
    // not decrypt with this key and IV (a wrong key shows as bad padding).
    static std::string Decrypt(const std::string& encrypted, const engine::crypto::Bytes& iv);
};

}  // namespace KeloUtilities::Security
