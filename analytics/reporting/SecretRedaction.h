#pragma once

#include <string>
#include <string_view>

namespace Kelo::Reporting {

// Keeps player tokens, keys and other secure values out of crash reports:
// reports are stored on the device and sent to another party, so neither may
// hold what would let someone act as the player or read protected data.
class SecretRedaction {
public:
    static constexpr const char* REDACTED = "[redacted]";

    SecretRedaction() = delete;

    // Names of data entries, headers and fields that carry secrets ("token",
    // "X-Player-Token", "apiKey", "password", "signature", ...).
    static bool IsSecretName(std::string_view name);
    // The text with every "name: value", "name=value" and "\"name\":\"value\"" of a
    // secret name, and every "Bearer value", masked.
    static std::string RedactText(const std::string& text);
};

}  // namespace Kelo::Reporting
