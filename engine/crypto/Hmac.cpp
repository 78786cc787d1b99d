/*
 * Computes a keyed SHA-256 MAC in one call: fetch the algorithm, make a context, then init, update
 * and final. A failure at any step ends in the same InvalidOperationException, and the smart
 * pointers free what was made.
 */
#include "engine/crypto/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

#include "engine/core/Exceptions.h"

namespace engine::crypto {

namespace {

struct MacFree {
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
};
struct MacContextFree {
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

}  // namespace

Bytes HmacSha256(std::string_view key, std::string_view message) {
    std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    std::unique_ptr<EVP_MAC_CTX, MacContextFree> context(mac ? EVP_MAC_CTX_new(mac.get())
                                                             : nullptr);
    // A writable array, since the parameter constructor takes a char*. The parameters only point
    // at it, so it must live until EVP_MAC_init has run; the length 0 tells OpenSSL to measure the
    // string itself.
    char digestName[] = "SHA256";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end()};
    // An empty key is a valid HMAC key; OpenSSL wants a non-null pointer for it.
    static const unsigned char noKey = 0;
    const auto* keyData = key.empty() ? &noKey : reinterpret_cast<const unsigned char*>(key.data());
    // Starts at the largest digest size and is cut to the length that EVP_MAC_final reports.
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    if (!context || EVP_MAC_init(context.get(), keyData, key.size(), params) != 1 ||
        EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1 ||
        EVP_MAC_final(context.get(), out.data(), &length, out.size()) != 1) {
        throw InvalidOperationException("HMAC-SHA256 failed");
    }
    out.resize(length);
    return out;
}

}  // namespace engine::crypto
