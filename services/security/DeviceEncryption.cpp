/*
 * Encrypts and decrypts text with whichever AES key is primary at the time of the call. Both
 * operations begin in EncryptionKey, which looks the key up afresh and picks the cipher by its
 * length. Encrypt hands the IV back through its out parameter, and Decrypt needs that same IV and
 * the same primary key to recover the text.
 */
#include "services/security/DeviceEncryption.h"

#include "engine/core/Exceptions.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Secure.h"
#include "services/security/SecurityConfiguration.h"
#include "services/security/SecurityException.h"

namespace KeloUtilities::Security {

namespace {

struct AesKey {
    const char* cipherName;
    SecurityKeyPtr key;
};

AesKey EncryptionKey() {
    const auto configuration = SecurityConfiguration::CurrentConfiguration();
    SecurityKeyPtr key = configuration->PrimaryAesKey;
    if (!key || !key->IsUsable())
        throw engine::InvalidOperationException("No usable primary AES key is configured.");
    // Sizes are in bytes: 16 bytes are 128 bits, 24 are 192 and 32 are 256.
    switch (key->Key().size()) {
        case 16:
            return {"AES-128-CBC", key};
        case 24:
            return {"AES-192-CBC", key};
        case 32:
            return {"AES-256-CBC", key};
        default:
            throw engine::InvalidOperationException(
                "The primary AES key must be 128, 192 or 256 bits long.");
    }
}

}  // namespace

std::string DeviceEncryption::Encrypt(const std::string& unencrypted, engine::crypto::Bytes& iv) {
    const AesKey aes = EncryptionKey();
    // Replaces whatever the caller passed in; a new IV each time keeps equal texts from giving
    // equal results.
    iv = engine::crypto::RandomBytes(IV_LENGTH);
    return engine::crypto::ToBase64(
        engine::crypto::CbcEncrypt(aes.cipherName, aes.key->Key(), iv, unencrypted));
}

std::string DeviceEncryption::Decrypt(const std::string& encrypted,
                                      const engine::crypto::Bytes& iv) {
    const AesKey aes = EncryptionKey();
    if (iv.size() != IV_LENGTH)
        throw engine::ArgumentException("The IV must be 16 bytes long.", "iv");
    engine::crypto::Bytes cipherText;
    if (!engine::crypto::FromBase64(encrypted, cipherText))
        throw SecurityException("The encrypted text is not Base64.");
    try {
        engine::crypto::Bytes plain =
            engine::crypto::CbcDecrypt(aes.cipherName, aes.key->Key(), iv, cipherText);
        std::string text(plain.begin(), plain.end());
        // Wipes the temporary buffer once the string has its copy; the returned string is left to
        // the caller.
        engine::crypto::Cleanse(plain);
        return text;
    } catch (const engine::crypto::CipherError&) {
        throw SecurityException("The encrypted text does not decrypt with this key and IV.");
    }
}

}  // namespace KeloUtilities::Security
