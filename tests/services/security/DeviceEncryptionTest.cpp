/*
 * Checks that DeviceEncryption turns text into Base64 of AES-CBC output and back, with the key
 * taken from the current security configuration and the IV handed to the caller. The caller has to
 * keep that IV, since decryption needs it again. Results are compared with OpenSSL's own
 * decryption for each of the three AES key sizes, and the remaining tests pin down which exception
 * each kind of bad input or missing key raises.
 */
#include "services/security/DeviceEncryption.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "services/security/SecurityConfiguration.h"
#include "services/security/SecurityException.h"
#include "tests/services/security/TestSecurityConfiguration.h"
#include "tests/support/ExpectThrows.h"

namespace {

using engine::crypto::Bytes;
using KeloUtilities::Security::DeviceEncryption;
using KeloUtilities::Security::SecurityException;
using solvane::testing::ExpectThrows;
using solvane::testing::ScopedTestSecurityConfiguration;

// Plain OpenSSL's AES-CBC decryption, to check the format independently.
std::string OpenSslDecrypt(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv,
                           const std::string& base64) {
    Bytes encrypted;
    EXPECT_TRUE(engine::crypto::FromBase64(base64, encrypted));
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // OpenSSL may write up to one block more than it is given, hence the 16 spare bytes.
    std::string plain(encrypted.size() + 16, '\0');
    int written = 0;
    int last = 0;
    EVP_DecryptInit_ex(context, cipher, nullptr, key.data(), iv.data());
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
                      encrypted.data(), static_cast<int>(encrypted.size()));
    // Continues where the update stopped and checks the padding. For the 56-byte text below, 64
    // encrypted bytes give 48 from the update and 8 from here, and the resize cuts the 80-byte
    // buffer to 56.
    const int ok = EVP_DecryptFinal_ex(
        context, reinterpret_cast<unsigned char*>(plain.data()) + written, &last);
    EVP_CIPHER_CTX_free(context);
    EXPECT_EQ(ok, 1);
    plain.resize(static_cast<std::size_t>(written + last));
    return plain;
}

TEST(DeviceEncryptionTest, TextRoundTripsAsAesCbcWithAFreshIvEachTime) {
    struct Case {
        const char* name;
        std::size_t keyBytes;
        const EVP_CIPHER* cipher;
    };
    const Case cases[] = {
        {"AES-128", 16, EVP_aes_128_cbc()},
        {"AES-192", 24, EVP_aes_192_cbc()},
        {"AES-256", 32, EVP_aes_256_cbc()},
    };
    const std::string text = "Zoë's save: 1234567890abcdef (exactly a block and more)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so each key size gets its own configuration.
        ScopedTestSecurityConfiguration keys(c.keyBytes);
        Bytes iv;
        const std::string encrypted = DeviceEncryption::Encrypt(text, iv);
        ASSERT_EQ(iv.size(), DeviceEncryption::IV_LENGTH);
        EXPECT_EQ(DeviceEncryption::Decrypt(encrypted, iv), text);
        EXPECT_EQ(OpenSslDecrypt(c.cipher, keys.aes->Key(), iv, encrypted), text);

        Bytes otherIv;
        const std::string again = DeviceEncryption::Encrypt(text, otherIv);
        // Text and key are the same as before, so the different output must come from the new IV.
        EXPECT_NE(otherIv, iv);
        EXPECT_NE(again, encrypted);
        // Padding turns an empty text into one full block, which must come back as empty text, not
        // as an error.
        EXPECT_EQ(DeviceEncryption::Decrypt(DeviceEncryption::Encrypt("", iv), iv), "");
    }
}

TEST(DeviceEncryptionTest, BadInputGetsAClearError) {
    ScopedTestSecurityConfiguration keys;
    Bytes iv;
    const std::string encrypted = DeviceEncryption::Encrypt("secret", iv);
    Bytes wrongIv = iv;
    // Leaves 15 bytes, one short of the length required.
    wrongIv.pop_back();
    ExpectThrows<engine::ArgumentException>([&] { DeviceEncryption::Decrypt(encrypted, wrongIv); },
                                            "16 bytes");
    ExpectThrows<SecurityException>([&] { DeviceEncryption::Decrypt("not base64!", iv); },
                                    "not Base64");
    // A block cut off cannot decrypt: the padding does not check out.
    ExpectThrows<SecurityException>(
        [&] { DeviceEncryption::Decrypt(engine::crypto::ToBase64(std::string(15, 'x')), iv); },
        "does not decrypt");
}

TEST(DeviceEncryptionTest, NothingIsEncryptedWithoutAUsableKey) {
    Bytes iv;
    ExpectThrows<engine::NullReferenceException>([&] { DeviceEncryption::Encrypt("a", iv); }, "");
    // The IV is still empty here, yet the missing configuration is what gets reported, so that
    // check comes before the one on IV length.
    ExpectThrows<engine::NullReferenceException>([&] { DeviceEncryption::Decrypt("a", iv); }, "");
    // 20 bytes are 160 bits, which is not an AES key size.
    ScopedTestSecurityConfiguration oddKey(20);
    ExpectThrows<engine::InvalidOperationException>([&] { DeviceEncryption::Encrypt("a", iv); },
                                                    "128, 192 or 256 bits");
    // The failed calls must not leave an IV behind that belongs to no encrypted text.
    EXPECT_TRUE(iv.empty());
}

}  // namespace
