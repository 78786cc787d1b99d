/*
 * Converts between UTF-8 bytes and code points, one character at a time. Bad input is never an
 * exception: decoding reports it as a one-byte invalid character, and encoding writes U+FFFD in
 * its place. Each decoded length is at least 1, so a loop that advances by it, as Length does,
 * always ends.
 */
#include "foundation/text/Utf8.h"

namespace KeloUtilities {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

Utf8Char Malformed() {
    return {Utf8::REPLACEMENT_CHARACTER, 1, false};
}

}  // namespace

Utf8Char Utf8::DecodeAt(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80u)
        return {lead, 1, true};

    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codePoint = lead & 0x1Fu;
        // The smallest value that needs two bytes. C0 80 decodes to 0, which is below 0x80, and is
        // refused as overlong.
        lowest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codePoint = lead & 0x0Fu;
        lowest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codePoint = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return Malformed();
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check. A
    // sequence cut off by the end of the text is malformed, and its bytes are then decoded one by
    // one.
    if (position + length > text.size())
        return Malformed();
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!IsContinuation(byte))
            return Malformed();
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate)
        return Malformed();
    return {codePoint, length, true};
}

void Utf8::Append(std::string& text, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = REPLACEMENT_CHARACTER;
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, giving 0xC0 | 3, and the low six bits 0x29 give
        // 0x80 | 0x29.
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string text;
    Append(text, codePoint);
    return text;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size();
         position += DecodeAt(text, position).length)
        ++count;
    return count;
}

}  // namespace KeloUtilities
