/*
 * Wraps OpenSSL's random generator, constant-time comparison and memory wiping for byte vectors
 * and strings.
 */
#include "engine/crypto/Secure.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "engine/core/Exceptions.h"

namespace engine::crypto {

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // A count of zero skips the generator and gives an empty vector.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw InvalidOperationException("The random generator failed");
    return bytes;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes a single length for both buffers, so unequal sizes must be answered
    // first.
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The vector keeps its size and holds zeros afterwards.
void Cleanse(Bytes& bytes) {
    if (!bytes.empty())
        OPENSSL_cleanse(bytes.data(), bytes.size());
}

void Cleanse(std::string& text) {
    if (!text.empty())
        OPENSSL_cleanse(text.data(), text.size());
}

}  // namespace engine::crypto
