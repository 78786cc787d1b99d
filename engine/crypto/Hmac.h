#pragma once

#include <string_view>

#include "engine/crypto/Digest.h"

namespace engine::crypto {

// HMAC-SHA256 (RFC 2104) of raw bytes, through OpenSSL's EVP_MAC.
Bytes HmacSha256(std::string_view key, std::string_view message);

}  // namespace engine::crypto
