/*
 * Checks AsymmetricKey against direct OpenSSL calls, so that signing and verifying are each judged
 * by an independent implementation and not just by each other. Two helpers do the OpenSSL half:
 * one verifies what the class signed, the other signs what the class must verify. Further tests
 * cover the refusals, at construction or at use, and the key encodings accepted. The RSA pairs
 * come from shared test fixtures, so keys built from different encodings of one pair must work
 * together.
 */
#include "services/security/AsymmetricKey.h"

#include <openssl/evp.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "services/security/SecurityException.h"
#include "tests/services/security/TestRsaKeys.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

namespace {

using KeloUtilities::Security::AsymmetricKey;
using KeloUtilities::Security::KeyState;
using solvane::testing::OtherRsaKey;
using solvane::testing::SharedRsaKey;

// True needs both the set-up and the check to return exactly 1. OpenSSL reports a mismatch as 0
// and some errors as negative numbers, so a plain truth test would take an error for success.
bool OpenSslVerifies(EVP_PKEY* key, const std::string& message,
                     const engine::crypto::Bytes& signature) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(context, signature.data(), signature.size(),
                                     reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size()) == 1;
    EVP_MD_CTX_free(context);
    return ok;
}

// Uses EXPECT rather than ASSERT because gtest's fatal checks return without a value, which a
// function returning Bytes cannot do.
engine::crypto::Bytes OpenSslSigns(EVP_PKEY* key, const std::string& message) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    EXPECT_EQ(EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key), 1);
    // With a null output buffer this call just reports the room needed, 256 bytes for a 2048-bit
    // RSA key. The second call then fills a buffer of that size.
    EXPECT_EQ(EVP_DigestSign(context, nullptr, &length, data, message.size()), 1);
    engine::crypto::Bytes signature(length);
    EXPECT_EQ(EVP_DigestSign(context, signature.data(), &length, data, message.size()), 1);
    EVP_MD_CTX_free(context);
    return signature;
}

TEST(AsymmetricKeyTest, SignaturesCheckOutAgainstPlainOpenSsl) {
    const auto& k = SharedRsaKey();
    const AsymmetricKey signer("signer", "SHA256", KeyState::Primary, k.pkcs8Pem);
    const AsymmetricKey verifier("verifier", "SHA256", KeyState::Active, k.publicPem);
    const AsymmetricKey stranger("stranger", "SHA256", KeyState::Active, OtherRsaKey().publicPem);
    EXPECT_TRUE(signer.IsPrivateKey());
    EXPECT_FALSE(verifier.IsPrivateKey());
    EXPECT_EQ(signer.BitSize(), 2048);
    EXPECT_EQ(verifier.BitSize(), 2048);

    // The line break and the two-byte UTF-8 character make sure that signing works on the raw
    // bytes of a text, as multi-line header text needs.
    const std::string message = "(request-target): get /v1/levels\nx-date: 2026-12-27 \xc3\xa9";
    engine::crypto::Bytes signature;
    ASSERT_TRUE(engine::crypto::FromBase64(signer.Sign(message), signature));
    EXPECT_TRUE(OpenSslVerifies(k.key, message, signature));
    // One added space must break the signature, which shows that the true result above does not
    // come for any input.
    EXPECT_FALSE(OpenSslVerifies(k.key, message + " ", signature));

    const auto theirs = OpenSslSigns(k.key, message);
    // A key made with "SHA256" answers to the signature name "RSA-SHA256" as well as to its own
    // algorithm name.
    EXPECT_TRUE(verifier.Verify(message, "RSA-SHA256", theirs));
    EXPECT_TRUE(verifier.Verify(message, "SHA256", theirs));
    EXPECT_FALSE(verifier.Verify(message + "!", "RSA-SHA256", theirs));
    EXPECT_FALSE(stranger.Verify(message, "RSA-SHA256", theirs));
    auto flipped = theirs;
    // Flips the lowest bit of one byte and leaves the length alone, so the refusal comes from the
    // signature's content. The empty signature below covers the wrong length. Both give false, not
    // an exception.
    flipped[10] ^= 0x01;
    EXPECT_FALSE(verifier.Verify(message, "RSA-SHA256", flipped));
    EXPECT_FALSE(verifier.Verify(message, "RSA-SHA256", {}));
}

TEST(AsymmetricKeyTest, RefusesMisuseAndWeakSettings) {
    const auto& k = SharedRsaKey();
    const AsymmetricKey publicKey("public", "SHA256", KeyState::Active, k.publicPem);
    const AsymmetricKey privateKey("private", "SHA256", KeyState::Active, k.pkcs1Pem);
    const AsymmetricKey retiredSigner("old", "SHA256", KeyState::Inactive, k.pkcs1Pem);
    const AsymmetricKey retiredVerifier("old", "SHA256", KeyState::Inactive, k.publicPem);
    // The caller owns the generated key. It is freed once its public half has been written out as
    // PEM, since just the text is needed later.
    EVP_PKEY* small = EVP_RSA_gen(1024);
    ASSERT_NE(small, nullptr);
    const std::string smallPem = solvane::testing::PublicPemOf(small);
    EVP_PKEY_free(small);

    // The two kinds of misuse raise different types: signing with a public key is an
    // InvalidOperationException, verifying with a private one a SecurityException.
    solvane::testing::ExpectThrows<engine::InvalidOperationException>(
        [&] { (void)publicKey.Sign("x"); },
        "Public asymmetric keys may only be used for data verification.");
    solvane::testing::ExpectThrows<KeloUtilities::Security::SecurityException>(
        [&] { (void)privateKey.Verify("x", "RSA-SHA256", {1}); },
        "Private asymmetric keys may only be used for data signing.");
    // Each retired key is of the right kind for its call, private for signing and public for
    // verifying, so the Inactive state alone causes the refusal.
    EXPECT_THROW(retiredSigner.Sign("x"), engine::InvalidOperationException);
    EXPECT_THROW(retiredVerifier.Verify("x", "RSA-SHA256", {1}),
                 KeloUtilities::Security::SecurityException);
    // An algorithm other than the key's own raises an exception, whereas a signature that does not
    // match returns false.
    EXPECT_THROW(publicKey.Verify("x", "RSA-SHA1", {1}),
                 KeloUtilities::Security::SecurityException);
    // The size is checked on construction: 1024 bits are refused, while the 2048-bit shared key is
    // accepted elsewhere with the same other settings.
    EXPECT_THROW(AsymmetricKey("weak", "SHA256", KeyState::Active, smallPem),
                 engine::ArgumentException);
    EXPECT_THROW(AsymmetricKey("sha1", "SHA1", KeyState::Active, k.publicPem),
                 engine::ArgumentException);
    solvane::testing::ExpectThrows<engine::ArgumentNullException>(
        [&] { (void)AsymmetricKey("", "SHA256", KeyState::Active, k.publicPem); },
        "You must supply a valid identifier for your AsymmetricKey.");
}

TEST(AsymmetricKeyTest, ReadsEncryptedKeysWithThePasswordGivenAndDerBytes) {
    // Declared before the keys so that it is already in place while their constructors read the
    // different encodings.
    solvane::testing::ExpectLog misfits(engine::LogLevel::Error, "failed with",
                                        solvane::testing::ExpectLog::Need::MayCome);
    const auto& k = SharedRsaKey();
    const AsymmetricKey fromPem("enc", "SHA256", KeyState::Active, k.encryptedPkcs8Pem, k.password);
    const AsymmetricKey fromDer("der", "SHA256", KeyState::Active, k.pkcs1Der);
    const AsymmetricKey publicDer("pub", "SHA256", KeyState::Active, k.publicDer);
    // Goes over pointers because an initializer list of the keys themselves would copy them.
    for (const AsymmetricKey* key : {&fromPem, &fromDer}) {
        SCOPED_TRACE(key->Identifier());
        ASSERT_TRUE(key->IsPrivateKey());
        engine::crypto::Bytes signature;
        ASSERT_TRUE(engine::crypto::FromBase64(key->Sign("hello"), signature));
        // Both private keys come from the same pair, so one public key, itself read from DER, can
        // check either signature.
        EXPECT_TRUE(publicDer.Verify("hello", "RSA-SHA256", signature));
    }
    // The key record keeps the bytes it was given; its size is the modulus's.
    EXPECT_EQ(fromDer.Key(), k.pkcs1Der);
    EXPECT_EQ(fromDer.BitSize(), 2048);
}

}  // namespace
