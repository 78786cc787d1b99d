/*
 * Both constructors pass through Read, which checks the id and algorithm name, decodes the key and
 * hands the id, state and bytes to the base class through Assign. A null decode result is let
 * through, so such a key can be built and asked about, but Sign and Verify reach the RSA key
 * through Cipher, which throws when there is none. Each of them also demands the matching half of
 * the key pair and a usable state before doing any cryptography.
 */
#include "services/security/AsymmetricKey.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Exceptions.h"
#include "engine/crypto/Secure.h"
#include "services/security/OpenSslKey.h"
#include "services/security/SecurityException.h"

namespace KeloUtilities::Security {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::toupper is undefined for the negative values a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Only SHA-256 is offered: weaker hashes are refused rather than quietly used.
bool NamesSha256(std::string_view algorithmName) {
    // Upper-casing first makes the match ignore case: "rsa-sha256" passes, "sha1" does not.
    const auto name = Upper(algorithmName);
    return name == "SHA256" || name == "SHA-256" || name == "RSA-SHA256";
}

}  // namespace

AsymmetricKey::AsymmetricKey(std::string id, std::string algorithmName, KeyState state,
                             std::string_view keyText, std::optional<std::string> password) {
    Read(std::move(id), std::move(algorithmName), state,
         engine::crypto::Bytes(keyText.begin(), keyText.end()), password);
}

AsymmetricKey::AsymmetricKey(std::string id, std::string algorithmName, KeyState state,
                             engine::crypto::Bytes keyBytes, std::optional<std::string> password) {
    Read(std::move(id), std::move(algorithmName), state, std::move(keyBytes), password);
}

void AsymmetricKey::Read(std::string id, std::string algorithmName, KeyState state,
                         engine::crypto::Bytes keyBytes, std::optional<std::string>& password) {
    // Declared ahead of the first check so that its destructor runs on every way out of Read, the
    // throws below included. It holds a reference, so it cleanses the constructor's own parameter
    // and not a copy.
    struct WipePassword {
        std::optional<std::string>& password;
        ~WipePassword() {
            if (password)
                engine::crypto::Cleanse(*password);
        }
    } wipe{password};
    if (id.empty())
        throw engine::ArgumentNullException(
            "id", "You must supply a valid identifier for your AsymmetricKey.");
    if (!NamesSha256(algorithmName))
        throw engine::ArgumentException("Only SHA-256 signatures are supported.", "algorithmName");
    _AlgorithmName = std::move(algorithmName);
    _cipher = OpenSslKey::DecodeKeyFromKeyBytes(
        keyBytes, password ? std::string_view(*password) : std::string_view());
    // A key that was not decoded skips this check and fails later in Cipher; a 1024-bit key is
    // refused here, before Assign.
    if (_cipher && _cipher->BitSize() < MINIMUM_BIT_SIZE)
        throw engine::ArgumentException("RSA keys must have at least 2048 bits.", "key");
    // The bytes are moved only now because the decoding above still reads them.
    Assign(std::move(id), state, std::move(keyBytes));
}

const engine::crypto::RsaKey& AsymmetricKey::Cipher() const {
    if (!_cipher)
        throw engine::InvalidOperationException("The key text held no readable RSA key.");
    return *_cipher;
}

bool AsymmetricKey::IsPrivateKey() const {
    return _cipher && _cipher->IsPrivate();
}

int AsymmetricKey::BitSize() const {
    return _cipher ? _cipher->BitSize() : 0;
}

std::string AsymmetricKey::Sign(std::string_view plaintext) const {
    // Cipher throws first when no key was decoded, so the private and state checks always have a
    // key to ask.
    if (!Cipher().IsPrivate())
        throw engine::InvalidOperationException(
            "Public asymmetric keys may only be used for data verification.");
    if (!IsUsable())
        throw engine::InvalidOperationException("Inactive keys may not sign.");
    return engine::crypto::ToBase64(Cipher().SignSha256(plaintext));
}

bool AsymmetricKey::Verify(std::string_view buffer, std::string_view algorithmName,
                           const engine::crypto::Bytes& signature) const {
    // Each refusal throws, so a false result comes only from the signature check itself.
    if (Cipher().IsPrivate())
        throw SecurityException("Private asymmetric keys may only be used for data signing.");
    if (!IsUsable())
        throw SecurityException("Inactive keys may not verify.");
    if (!NamesSha256(algorithmName))
        throw SecurityException("Only SHA-256 signatures are supported.");
    return Cipher().VerifySha256(buffer, signature);
}

}  // namespace KeloUtilities::Security
