#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

// SHA-256 of raw bytes (OpenSSL's EVP digest).
Bytes Sha256(std::string_view data);
// MD5 of raw bytes: only for checksums that name content, never for security.
Bytes Md5(std::string_view data);
// Lower-case hexadecimal, two digits per byte.
std::string ToHex(const Bytes& bytes);

// Standard Base64 with padding, and its strict reader: false for text that is
// not Base64 (wrong length, a foreign character, padding inside); `out` holds
// the bytes when true.
std::string ToBase64(const Bytes& bytes);
std::string ToBase64(std::string_view bytes);
bool FromBase64(std::string_view text, Bytes& out);

}  // namespace engine::crypto
