#pragma once

#include <cstddef>
#include <string>

#include "engine/crypto/Digest.h"

namespace engine::crypto {

// `count` bytes from OpenSSL's cryptographic generator; throws when it fails.
Bytes RandomBytes(std::size_t count);

// Equality of two byte strings in time that depends only on their lengths, so
// comparing a MAC tells an attacker nothing about how much of it matched.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Overwrites the buffer with zeros in a way the compiler cannot drop, for
// passwords and derived keys once they are used.
void Cleanse(Bytes& bytes);
void Cleanse(std::string& text);

}  // namespace engine::crypto
