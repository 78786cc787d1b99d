/*
 * Reads one shared RSA key back through OpenSslKey's PEM and DER entry points and compares the
 * result with the key OpenSSL holds. The table from Forms() drives both the reading test and the
 * truncation test, and ExpectSameKey makes the comparison for keys that must be readable. The
 * other tests cover input that must end in a null key or a FormatException, and the key derivation
 * behind legacy PEM encryption. Errors that decoding may log are announced through ExpectLog
 * objects created before the decoding starts.
 */
#include "services/security/OpenSslKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "tests/services/security/TestRsaKeys.h"
#include "tests/support/ExpectLog.h"

namespace {

using KeloUtilities::Security::AsymmetricKeyType;
using KeloUtilities::Security::OpenSslKey;
using solvane::testing::ExpectLog;
using solvane::testing::SharedRsaKey;

// Whether the key read is the one OpenSSL wrote, private parts included.
void ExpectSameKey(const OpenSslKey::KeyPtr& read, EVP_PKEY* original, bool isPrivate) {
    // A fatal assertion leaves just this helper, so a null key is not dereferenced and the calling
    // test goes on with its next form.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->IsPrivate(), isPrivate);
    // EVP_PKEY_eq looks at the public components, so for a private key the exponent d has to be
    // compared separately below.
    EXPECT_EQ(EVP_PKEY_eq(read->Native(), original), 1);
    if (!isPrivate)
        return;
    // Both pointers must start as null: EVP_PKEY_get_bn_param then allocates the number, and the
    // caller owns it.
    BIGNUM* ours = nullptr;
    BIGNUM* theirs = nullptr;
    ASSERT_EQ(EVP_PKEY_get_bn_param(read->Native(), OSSL_PKEY_PARAM_RSA_D, &ours), 1);
    ASSERT_EQ(EVP_PKEY_get_bn_param(original, OSSL_PKEY_PARAM_RSA_D, &theirs), 1);
    EXPECT_EQ(BN_cmp(ours, theirs), 0);
    // The private exponent is wiped as it is released.
    BN_clear_free(ours);
    BN_clear_free(theirs);
}

// One encoding of the shared key. The two texts hold the same structure, so decoding pem must give
// der byte for byte and report type.
struct Form {
    const char* name;
    std::string pem;
    engine::crypto::Bytes der;
    AsymmetricKeyType type;
    bool isPrivate;
};

// All four forms are tried with the key's password, so the three unencrypted ones must also read
// when given a password they do not need.
std::vector<Form> Forms() {
    const auto& k = SharedRsaKey();
    return {
        {"X.509 public key", k.publicPem, k.publicDer, AsymmetricKeyType::OpenSslPublicKey, false},
        {"PKCS#1 private key", k.pkcs1Pem, k.pkcs1Der, AsymmetricKeyType::OpenSslPrivateKey, true},
        {"PKCS#8 private key", k.pkcs8Pem, k.pkcs8Der, AsymmetricKeyType::PKCS8PrivateKey, true},
        {"encrypted PKCS#8 private key", k.encryptedPkcs8Pem, k.encryptedPkcs8Der,
         AsymmetricKeyType::PKCS8EncryptedPrivateKey, true},
    };
}

// Each form goes through PEM text, DER with a type to be found, raw bytes, and bytes with the type
// named by the caller. All four routes must end in the same key.
TEST(OpenSslKeyTest, ReadsEachFormInPemAndDerAsOpenSslWroteIt) {
    // DER of unknown form goes through the readers in turn; those that do not
    // fit log why.
    ExpectLog misfits(engine::LogLevel::Error, "failed with", ExpectLog::Need::MayCome);
    const auto& k = SharedRsaKey();
    for (const auto& form : Forms()) {
        SCOPED_TRACE(form.name);
        // These are output parameters, declared anew for each form so that a result from the form
        // before cannot satisfy the checks.
        engine::crypto::Bytes der;
        auto type = AsymmetricKeyType::Invalid;
        ExpectSameKey(OpenSslKey::DecodeKeyFromKeyFile(form.pem, der, type, k.password), k.key,
                      form.isPrivate);
        EXPECT_EQ(type, form.type);
        EXPECT_EQ(der, form.der);

        ExpectSameKey(OpenSslKey::DecodeDERBytes(form.der, type, k.password), k.key,
                      form.isPrivate);
        EXPECT_EQ(type, form.type);
        // Raw DER given as bytes reaches the DER readers unchanged.
        ExpectSameKey(OpenSslKey::DecodeKeyFromKeyBytes(form.der, k.password), k.key,
                      form.isPrivate);
        ExpectSameKey(OpenSslKey::DecodeKeyFromBytes(form.der, form.type, k.password), k.key,
                      form.isPrivate);
    }
    SCOPED_TRACE("legacy encrypted PKCS#1");
    // Pins the fixture to triple DES, because a legacy PEM written with AES is refused, as
    // RefusesWhatItDoesNotRead shows.
    ASSERT_NE(k.legacyEncryptedPem.find("DEK-Info: DES-EDE3-CBC,"), std::string::npos);
    engine::crypto::Bytes der;
    auto type = AsymmetricKeyType::Invalid;
    ExpectSameKey(OpenSslKey::DecodeKeyFromKeyFile(k.legacyEncryptedPem, der, type, k.password),
                  k.key, true);
    // The encryption lives in the PEM headers, not in the DER, so the type is the same as for
    // plain PKCS#1.
    EXPECT_EQ(type, AsymmetricKeyType::OpenSslPrivateKey);
}

TEST(OpenSslKeyTest, PemWithWindowsLineBreaksAndPaddingReadsTheSame) {
    const auto& k = SharedRsaKey();
    std::string crlf;
    // Turns "AB\nCD" into "AB\r\nCD", leaving other characters alone.
    for (const char c : k.pkcs8Pem) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // Spaces and line breaks before the armour are accepted here, whereas a leading tab is refused
    // in RefusesWhatItDoesNotRead.
    ExpectSameKey(OpenSslKey::DecodeKeyFromKeyFile("\r\n  " + crlf + "\r\n\n"), k.key, true);
}

// Cuts each DER form at each length short of the whole. Zero bytes must return null without
// throwing; from one byte up, the outcome must be a FormatException with DER_PARSE_ERROR.
TEST(OpenSslKeyTest, EveryTruncatedDerKeyGivesNoKeyOrTheDerError) {
    ExpectLog publicFailures(engine::LogLevel::Error, "failed with", ExpectLog::Need::MayCome);
    const auto& k = SharedRsaKey();
    for (const auto& form : Forms()) {
        SCOPED_TRACE(form.name);
        for (std::size_t size = 0; size < form.der.size(); ++size) {
            const engine::crypto::Bytes prefix(
                form.der.begin(), form.der.begin() + static_cast<std::ptrdiff_t>(size));
            auto type = AsymmetricKeyType::Invalid;
            try {
                const auto key = OpenSslKey::DecodeDERBytes(prefix, type, k.password);
                EXPECT_EQ(key, nullptr) << "a key from " << size << " bytes";
                // Reached when nothing was thrown, which is right for the empty prefix alone.
                EXPECT_EQ(size, 0u);
            } catch (const engine::FormatException& e) {
                EXPECT_STREQ(e.what(), OpenSslKey::DER_PARSE_ERROR) << size << " bytes";
            }
            // The output type must stay untouched on failure, whether by null or by exception.
            EXPECT_EQ(type, AsymmetricKeyType::Invalid);
        }
    }
}

// Each case ends in one of two ways: a FormatException whose text is thrown, or, where thrown is
// null, a null key without an exception.
TEST(OpenSslKeyTest, RefusesWhatItDoesNotRead) {
    const auto& k = SharedRsaKey();
    // A 512-bit public key has a DER body of 92 bytes, which fits a one-byte length. Bodies over
    // 127 bytes, such as that of a 2048-bit key, need the longer length form.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> small(EVP_RSA_gen(512),
                                                                    &EVP_PKEY_free);
    ASSERT_NE(small, nullptr);
    struct Case {
        const char* name;
        std::string text;
        std::string password;
        const char* thrown;                    // null: no key and no exception
        const char* logged;                    // must come
        // A wrong password turns CBC data into noise whose end looks like valid padding about once
        // in 256 tries, so the step that notices, and its log line, can differ between runs.
        std::vector<const char*> mayLog = {};  // depends on the random salt or IV
    } cases[] = {
        {"tab before the armour", "\t" + k.publicPem, "", OpenSslKey::DER_PARSE_ERROR,
         "failed with"},
        {"unknown label", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----", "",
         OpenSslKey::PEM_PARSE_ERROR, nullptr},
        {"public body not Base64",
         std::string(OpenSslKey::pempubheader) + "\n%%%%\n" + OpenSslKey::pempubfooter, "",
         OpenSslKey::PEM_PARSE_ERROR, "Problem decrypting open SSL pub key"},
        {"short outer sequence (512 bits)", solvane::testing::PublicPemOf(small.get()), "", nullptr,
         "Failed X509 Key Parsing"},
        {"PBES2 naming HMAC-SHA256",
         solvane::testing::EncryptedPkcs8PemWith(k.key, EVP_des_ede3_cbc(), NID_hmacWithSHA256,
                                                 k.password),
         k.password, nullptr, "Unable to decrypt private key"},
        {"PBES2 with AES",
         solvane::testing::EncryptedPkcs8PemWith(k.key, EVP_aes_256_cbc(), NID_hmacWithSHA1,
                                                 k.password),
         k.password, nullptr, "Unable to decrypt private key"},
        {"encrypted PKCS#8, wrong password",
         k.encryptedPkcs8Pem,
         "wrong",
         nullptr,
         "Unable to decrypt private key",
         {"Problem decrypting", "null password decryption"}},
        {"legacy PEM with AES",
         solvane::testing::LegacyEncryptedPemWith(k.key, EVP_aes_128_cbc(), k.password), k.password,
         OpenSslKey::PEM_PARSE_ERROR, nullptr},
        {"legacy PEM, wrong password",
         k.legacyEncryptedPem,
         "wrong",
         OpenSslKey::PEM_PARSE_ERROR,
         nullptr,
         {"decryption failed", "probably wrong password", "Decode private key failed with"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A list builds each expectation in place and does not move it later. It ends with the
        // iteration, so expectations do not carry over to the next case.
        std::list<ExpectLog> expected;
        for (const char* line : c.mayLog)
            expected.emplace_back(engine::LogLevel::Error, line, ExpectLog::Need::MayCome);
        if (c.logged)
            expected.emplace_back(engine::LogLevel::Error, c.logged);
        try {
            EXPECT_EQ(OpenSslKey::DecodeKeyFromKeyFile(c.text, c.password), nullptr);
            EXPECT_EQ(c.thrown, nullptr) << "nothing thrown";
        } catch (const engine::FormatException& e) {
            // An exception in a case that expects none ends the whole test here and prints its
            // message.
            ASSERT_NE(c.thrown, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.thrown);
        }
    }
}

// Compares the derivation with EVP_BytesToKey using MD5 and one round. MD5 gives 16 bytes, so the
// 24-byte key takes one whole digest and 8 bytes of a second.
TEST(OpenSslKeyTest, LegacyKeyDerivationMatchesOpenSsl) {
    const engine::crypto::Bytes salt = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string password = "pass phrase";
    unsigned char expected[24];
    // Filled from the rest of the second digest and not compared.
    unsigned char iv[8];
    ASSERT_EQ(EVP_BytesToKey(EVP_des_ede3_cbc(), EVP_md5(), salt.data(),
                             reinterpret_cast<const unsigned char*>(password.data()),
                             static_cast<int>(password.size()), 1, expected, iv),
              24);
    // Needs its own mutable copy, because the derivation overwrites the password with zeros and
    // keeps its length.
    engine::crypto::Bytes passwordBytes(password.begin(), password.end());
    const auto key = OpenSslKey::GetOpenSSL3deskey(salt, passwordBytes, 1, 2);
    EXPECT_EQ(key, engine::crypto::Bytes(expected, expected + 24));
    EXPECT_EQ(passwordBytes, engine::crypto::Bytes(password.size(), 0)) << "password wiped";
}

}  // namespace
