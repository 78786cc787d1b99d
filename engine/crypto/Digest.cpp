/*
 * Hashes bytes and turns them into hexadecimal or Base64 text and back, using OpenSSL's EVP
 * functions. Both hashes share one helper, which throws InvalidOperationException when a step
 * fails, while the Base64 reader answers bad text with false. No state is kept between calls.
 */
#include "engine/crypto/Digest.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Exceptions.h"

namespace engine::crypto {

namespace {

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string EncodeBlock(const unsigned char* data, std::size_t size) {
    // Four characters for every three bytes, rounded up: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator.
    std::string text(4 * ((size + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data,
                                       static_cast<int>(size));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

namespace {

Bytes DigestOf(const EVP_MD* algorithm, std::string_view data, const char* failure) {
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    // Room for the longest digest EVP can give; it is cut to the length really written, 32 bytes
    // for SHA-256 and 16 for MD5.
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        throw InvalidOperationException(failure);
    }
    digest.resize(length);
    return digest;
}

}  // namespace

Bytes Sha256(std::string_view data) {
    return DigestOf(EVP_sha256(), data, "SHA-256 failed");
}

Bytes Md5(std::string_view data) {
    return DigestOf(EVP_md5(), data, "MD5 failed");
}

std::string ToHex(const Bytes& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0f];
    }
    return text;
}

std::string ToBase64(const Bytes& bytes) {
    return EncodeBlock(bytes.data(), bytes.size());
}

std::string ToBase64(std::string_view bytes) {
    return EncodeBlock(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool FromBase64(std::string_view text, Bytes& out) {
    // Cleared first, so a refused text leaves `out` empty.
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    // Counts at most two '='. In "A===" the third stays in the body, where the alphabet check
    // refuses it.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i]))
            return false;
    }
    if (text.empty())
        return true;
    // "Zg==" decodes to 3 bytes, and taking off its 2 padding characters leaves the single byte
    // "f".
    Bytes bytes(text.size() / 4 * 3);
    const int length =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (length < 0)
        return false;
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    out = std::move(bytes);
    return true;
}

}  // namespace engine::crypto
