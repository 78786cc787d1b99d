#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/crypto/Digest.h"

namespace engine::crypto {

// Block ciphers in CBC mode with PKCS#7 padding, by OpenSSL name
// ("DES-EDE3-CBC", "AES-256-CBC"). Throws CipherError with OpenSSL's reason
// when the key or IV has the wrong size or the padding does not check out.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Bytes CbcEncrypt(std::string_view cipherName, const Bytes& key, const Bytes& iv,
                 std::string_view plaintext);
Bytes CbcDecrypt(std::string_view cipherName, const Bytes& key, const Bytes& iv,
                 const Bytes& ciphertext);

// PBKDF2 with HMAC-SHA1 (RFC 8018), `length` bytes.
Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations,
                     std::size_t length);

}  // namespace engine::crypto
