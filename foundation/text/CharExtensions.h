#pragma once

namespace KeloUtilities {

// Character classes of single Unicode code points.
class CharExtensions {
public:
    CharExtensions() = delete;

    // 0-9, a-f and A-F.
    static constexpr bool IsHexadecimal(char32_t c) {
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
    }
    // A-Z and a-z.
    static constexpr bool IsAsciiLetter(char32_t c) {
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    }
    // A-Z, a-z and the decimal digits of every script (so not only 0-9).
    static bool IsAsciiLetterOrDigit(char32_t c);
};

}  // namespace KeloUtilities
