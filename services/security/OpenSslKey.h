#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/RsaKey.h"
#include "services/security/AsymmetricKeyType.h"
#include "services/security/DerReader.h"

namespace KeloUtilities::Security {

// Reads an RSA key from an X.509 public key, a PKCS#1 private key (plain or in
// OpenSSL's legacy password-encrypted PEM) or a PKCS#8 private key (plain or
// PBES2 with PBKDF2-HMAC-SHA1 and DES-EDE3-CBC), each in PEM armour or as DER.
// The DER walker accepts one fixed layout per structure; it reads through a
// bounds-checked DerReader, so a truncated key ends in "no key", never in a
// read outside the buffer.
//
// The password of encrypted keys is an argument of every call that may need it
// (never shared state between threads) and is wiped once used.
class OpenSslKey {
public:
    using KeyPtr = std::shared_ptr<const engine::crypto::RsaKey>;
    using Bytes = engine::crypto::Bytes;

    static constexpr const char* pempubheader = "-----BEGIN PUBLIC KEY-----";
    static constexpr const char* pempubfooter = "-----END PUBLIC KEY-----";
    static constexpr const char* pemprivheader = "-----BEGIN RSA PRIVATE KEY-----";
    static constexpr const char* pemprivfooter = "-----END RSA PRIVATE KEY-----";
    static constexpr const char* pemp8header = "-----BEGIN PRIVATE KEY-----";
    static constexpr const char* pemp8footer = "-----END PRIVATE KEY-----";
    static constexpr const char* pemp8encheader = "-----BEGIN ENCRYPTED PRIVATE KEY-----";
    static constexpr const char* pemp8encfooter = "-----END ENCRYPTED PRIVATE KEY-----";

    static constexpr const char* PEM_PARSE_ERROR = "Unable to parse PEM or PKCS#8 encoded key.";
    static constexpr const char* DER_PARSE_ERROR = "Unable to parse DER encoded key.";

    // PEM text, or DER carried as text (only bytes below 0x80 survive that).
    // Throws FormatException with PEM_PARSE_ERROR or DER_PARSE_ERROR; every
    // other failure is logged and gives null.
    static KeyPtr DecodeKeyFromKeyFile(std::string_view keyText, std::string_view password = {});
    static KeyPtr DecodeKeyFromKeyFile(std::string_view keyText, Bytes& keyBytes,
                                       AsymmetricKeyType& keyType, std::string_view password = {});
    // Bytes that hold either PEM text or raw DER: raw DER goes to the DER
    // readers as bytes, untouched by any text conversion.
    static KeyPtr DecodeKeyFromKeyBytes(const Bytes& keyData, std::string_view password = {});

    static KeyPtr DecodeKeyData(std::string_view pemstr, Bytes& keyBytes,
                                AsymmetricKeyType& keyType, std::string_view password);
    static KeyPtr DecodeDERKey(std::string_view keyFileText, Bytes& keyBytes,
                               AsymmetricKeyType& keyType, std::string_view password);
    static KeyPtr DecodeDERBytes(const Bytes& keyblob, AsymmetricKeyType& keyType,
                                 std::string_view password);
    static KeyPtr DecodeKeyFromBytes(const Bytes& keyBytes, AsymmetricKeyType keyType,
                                     std::string_view password);

    // PEM text of one form to its DER bytes.
    static std::optional<Bytes> DecodeOpenSSLPublicKey(std::string_view instr);
    static std::optional<Bytes> DecodeOpenSSLPrivateKey(std::string_view instr,
                                                        std::string_view password);
    static std::optional<Bytes> DecodePkcs8PrivateKey(std::string_view instr);
    static std::optional<Bytes> DecodePkcs8EncPrivateKey(std::string_view instr);

    // DER of one structure to a key.
    static KeyPtr DecodeX509PublicKey(const Bytes& x509key);
    static KeyPtr DecodeRSAPrivateKey(const Bytes& privkey);
    static KeyPtr DecodePrivateKeyInfo(const Bytes& pkcs8);
    static KeyPtr DecodeEncryptedPrivateKeyInfo(const Bytes& encpkcs8, std::string_view password);

    static std::size_t GetIntegerSize(DerReader& reader);
    static bool CompareBytearrays(const Bytes& a, const Bytes& b);
    // OpenSSL's EVP_BytesToKey with MD5, as legacy encrypted PEM derives its
    // 3DES key. Wipes `psbytes` and its intermediate buffers.
    static Bytes GetOpenSSL3deskey(const Bytes& salt, Bytes& psbytes, int count, int miter);
    static std::optional<Bytes> DecryptKey(const Bytes& cipherData, const Bytes& desKey,
                                           const Bytes& iv);
    static std::optional<Bytes> DecryptPBDK2(const Bytes& edata, const Bytes& salt, const Bytes& iv,
                                             std::string_view password, int iterations);
};

}  // namespace KeloUtilities::Security
