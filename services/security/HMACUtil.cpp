/*
 * Computes HMAC-SHA256 as raw bytes, Base64 or hex. The GetBytes overloads do the hashing, and the
 * other forms only encode their result, so a text key and the same key given as bytes yield the
 * same output.
 */
#include "services/security/HMACUtil.h"

#include "engine/crypto/Hmac.h"

namespace KeloUtilities::Security {

namespace {

// Gives a view without copying, valid only while the vector lives and is unchanged. The length
// comes from size(), so zero bytes inside a key are kept.
std::string_view AsText(const engine::crypto::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

engine::crypto::Bytes HMACUtil::GetBytes_HMAC_SHA256(std::string_view message,
                                                     std::string_view key) {
    // The order flips here: the engine takes the key first. Both are string views, so the compiler
    // would not notice a swap.
    return engine::crypto::HmacSha256(key, message);
}

engine::crypto::Bytes HMACUtil::GetBytes_HMAC_SHA256(std::string_view message,
                                                     const engine::crypto::Bytes& key) {
    return engine::crypto::HmacSha256(AsText(key), message);
}

std::string HMACUtil::GetBase64String_HMAC_SHA256(std::string_view message, std::string_view key) {
    return engine::crypto::ToBase64(GetBytes_HMAC_SHA256(message, key));
}

std::string HMACUtil::GetBase64String_HMAC_SHA256(std::string_view message,
                                                  const engine::crypto::Bytes& key) {
    return engine::crypto::ToBase64(GetBytes_HMAC_SHA256(message, key));
}

std::string HMACUtil::GetHexString_HMAC_SHA256(std::string_view message, std::string_view key) {
    return ByteToHexString(GetBytes_HMAC_SHA256(message, key));
}

std::string HMACUtil::GetHexString_HMAC_SHA256(std::string_view message,
                                               const engine::crypto::Bytes& key) {
    return ByteToHexString(GetBytes_HMAC_SHA256(message, key));
}

std::string HMACUtil::ByteToHexString(const engine::crypto::Bytes& buffer) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(buffer.size() * 2);
    for (const auto byte : buffer) {
        // High half first, so 0x3A becomes "3a".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace KeloUtilities::Security
