#pragma once

#include <memory>
#include <string_view>

#include "engine/crypto/Digest.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace engine::crypto {

// An RSA key held by OpenSSL (public parts only, or with its private parts).
// Immutable once made: signing and verifying make their own contexts, so one
// key may be used from several threads at once.
class RsaKey {
public:
    // Big-endian unsigned integers, as a DER reader finds them. Null when
    // OpenSSL refuses the parts.
    struct PrivateParts {
        Bytes modulus, publicExponent, privateExponent, prime1, prime2, exponent1, exponent2,
            coefficient;
    };
    static std::shared_ptr<const RsaKey> FromPublicParts(const Bytes& modulus,
                                                         const Bytes& exponent);
    static std::shared_ptr<const RsaKey> FromPrivateParts(const PrivateParts& parts);

    ~RsaKey();
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    bool IsPrivate() const { return _private; }
    int BitSize() const;

    // RSASSA-PKCS1-v1_5 with SHA-256; throws when OpenSSL fails (a public key
    // cannot sign).
    Bytes SignSha256(std::string_view message) const;
    // False for a signature that does not match, never an exception.
    bool VerifySha256(std::string_view message, const Bytes& signature) const;

    // The OpenSSL key, for tests that check this class against OpenSSL itself.
    EVP_PKEY* Native() const { return _key; }

private:
    RsaKey(EVP_PKEY* key, bool isPrivate) : _key(key), _private(isPrivate) {}

    EVP_PKEY* _key;
    bool _private;
};

}  // namespace engine::crypto
