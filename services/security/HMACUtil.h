#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/Digest.h"

namespace KeloUtilities::Security {

// HMAC-SHA256 in the three forms the security library uses. Messages and
// text keys are taken as their UTF-8 bytes (std::string holds UTF-8 here).
class HMACUtil {
public:
    static engine::crypto::Bytes GetBytes_HMAC_SHA256(std::string_view message,
                                                      std::string_view key);
    static engine::crypto::Bytes GetBytes_HMAC_SHA256(std::string_view message,
                                                      const engine::crypto::Bytes& key);
    // Standard Base64: 44 characters ending in "=".
    static std::string GetBase64String_HMAC_SHA256(std::string_view message, std::string_view key);
    static std::string GetBase64String_HMAC_SHA256(std::string_view message,
                                                   const engine::crypto::Bytes& key);
    // 64 lower-case hex digits.
    static std::string GetHexString_HMAC_SHA256(std::string_view message, std::string_view key);
    static std::string GetHexString_HMAC_SHA256(std::string_view message,
                                                const engine::crypto::Bytes& key);

    static std::string ByteToHexString(const engine::crypto::Bytes& buffer);
};

}  // namespace KeloUtilities::Security
