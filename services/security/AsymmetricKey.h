#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/RsaKey.h"
#include "services/security/SecurityKey.h"

namespace KeloUtilities::Security {

// An RSA key read from PEM or DER by OpenSslKey: private keys sign, public
// keys verify. Only SHA-256 (named "SHA256" or "RSA-SHA256") and keys of at
// least 2048 bits are accepted; anything weaker is refused when the key is
// made. Immutable, so several threads may sign with one key at once.
class AsymmetricKey : public SecurityKey {
public:
    static constexpr const char* DEFAULT_ALGORITHM = "SHA256";
    static constexpr int MINIMUM_BIT_SIZE = 2048;

    // The password of an encrypted private key is read once and wiped here;
    // the key keeps no copy of it.
    AsymmetricKey(std::string id, std::string algorithmName, KeyState state,
                  std::string_view keyText, std::optional<std::string> password = std::nullopt);
    // PEM text or raw DER bytes.
    AsymmetricKey(std::string id, std::string algorithmName, KeyState state,
                  engine::crypto::Bytes keyBytes,
                  std::optional<std::string> password = std::nullopt);

    bool IsPrivateKey() const;
    // The RSA modulus size in bits.
    int BitSize() const override;
    // Base64 of the PKCS#1 v1.5 signature over the text's UTF-8 bytes.
    std::string Sign(std::string_view plaintext) const;
    bool Verify(std::string_view buffer, std::string_view algorithmName,
                const engine::crypto::Bytes& signature) const;

private:
    void Read(std::string id, std::string algorithmName, KeyState state,
              engine::crypto::Bytes keyBytes, std::optional<std::string>& password);
    const engine::crypto::RsaKey& Cipher() const;

    std::shared_ptr<const engine::crypto::RsaKey> _cipher;
    std::string _AlgorithmName;
};

using AsymmetricKeyPtr = std::shared_ptr<const AsymmetricKey>;

}  // namespace KeloUtilities::Security
