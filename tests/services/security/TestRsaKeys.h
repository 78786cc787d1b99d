#pragma once

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>

#include "engine/crypto/Digest.h"

namespace solvane::testing {

// RSA keys made with OpenSSL when first asked for and shared by every test of
// the process (2048-bit generation is slow under the sanitizers), with each
// form OpenSslKey reads written by OpenSSL's own encoders.
struct TestRsaKey {
    TestRsaKey() = default;
    TestRsaKey(TestRsaKey&& other) noexcept = default;
    ~TestRsaKey() { EVP_PKEY_free(key); }

    EVP_PKEY* key = nullptr;
    std::string publicPem, pkcs1Pem, pkcs8Pem, encryptedPkcs8Pem, legacyEncryptedPem;
    engine::crypto::Bytes publicDer, pkcs1Der, pkcs8Der, encryptedPkcs8Der;
    std::string password;
};

const TestRsaKey& SharedRsaKey();
// A second key, for signatures that must not verify under the first.
const TestRsaKey& OtherRsaKey();

// The forms with options OpenSslKey must refuse.
std::string EncryptedPkcs8PemWith(EVP_PKEY* key, const EVP_CIPHER* cipher, int prfNid,
                                  const std::string& password);
std::string LegacyEncryptedPemWith(EVP_PKEY* key, const EVP_CIPHER* cipher,
                                   const std::string& password);
std::string PublicPemOf(EVP_PKEY* key);

// The text form of DER bytes.
inline std::string AsText(const engine::crypto::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace solvane::testing
