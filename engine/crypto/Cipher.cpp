/*
 * Encrypts, decrypts and derives keys through OpenSSL's EVP functions. CbcEncrypt and CbcDecrypt
 * both go through Run, which fetches the cipher by name, checks the key and IV lengths and
 * processes the input in one pass. Failures surface as CipherError, and the unique_ptr deleters
 * release the OpenSSL objects on those paths too.
 */
#include "engine/crypto/Cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/Secure.h"

namespace engine::crypto {

namespace {

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Reports the oldest queued OpenSSL error, then empties the queue so that a later failure doesn't
// pick up a leftover. An empty queue gives "failed".
[[noreturn]] void Fail(std::string_view what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string reason =
        code ? ERR_reason_error_string(code) ? ERR_reason_error_string(code) : "unknown error"
             : "failed";
    throw CipherError(std::string(what) + ": " + reason);
}

Bytes Run(std::string_view cipherName, const Bytes& key, const Bytes& iv, const unsigned char* data,
          std::size_t size, bool encrypt) {
    std::unique_ptr<EVP_CIPHER, CipherFree> cipher(
        EVP_CIPHER_fetch(nullptr, std::string(cipherName).c_str(), nullptr));
    if (!cipher)
        Fail("unknown cipher");
    // OpenSSL takes bare pointers and reads as many bytes as the cipher needs, so a short key or
    // IV would be read past its end.
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher.get())) ||
        iv.size() != static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher.get()))) {
        throw CipherError("wrong key or IV length for " + std::string(cipherName));
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    // Padding can add up to one block: with 16-byte blocks, 16 bytes of plaintext become 32. The
    // final resize trims what was not used.
    Bytes out(size + static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher.get())));
    int length = 0;
    int last = 0;
    if (!context ||
        EVP_CipherInit_ex2(context.get(), cipher.get(), key.data(), iv.data(), encrypt ? 1 : 0,
                           nullptr) != 1 ||
        EVP_CipherUpdate(context.get(), out.data(), &length, data, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + length, &last) != 1) {
        // Done before Fail, which throws; after a failed decryption the buffer may already hold
        // decrypted blocks.
        Cleanse(out);
        Fail(encrypt ? "encryption failed" : "decryption failed");
    }
    out.resize(static_cast<std::size_t>(length + last));
    return out;
}

}  // namespace

Bytes CbcEncrypt(std::string_view cipherName, const Bytes& key, const Bytes& iv,
                 std::string_view plaintext) {
    return Run(cipherName, key, iv, reinterpret_cast<const unsigned char*>(plaintext.data()),
               plaintext.size(), true);
}

Bytes CbcDecrypt(std::string_view cipherName, const Bytes& key, const Bytes& iv,
                 const Bytes& ciphertext) {
    return Run(cipherName, key, iv, ciphertext.data(), ciphertext.size(), false);
}

Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations,
                     std::size_t length) {
    Bytes key(length);
    if (iterations < 1 ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.data()) != 1) {
        Fail("PBKDF2");
    }
    return key;
}

}  // namespace engine::crypto
