/*
 * Checks how SecurityConfiguration validates its four key rings, looks keys up by id, and serves
 * as the installed current configuration. FullRings() builds the smallest set the constructor
 * accepts, a test empties or queries parts of it, and Make() turns it into a configuration. The
 * current configuration is static state, so the test that installs one also clears it.
 */
#include "services/security/SecurityConfiguration.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "tests/services/security/TestRsaKeys.h"
#include "tests/support/ExpectThrows.h"

namespace {

using KeloUtilities::Security::AsymmetricKey;
using KeloUtilities::Security::KeyState;
using KeloUtilities::Security::SecurityConfiguration;
using KeloUtilities::Security::SecurityKey;
using solvane::testing::ExpectThrows;

// The size is in bytes: 32 gives the 256 bits checked later. The content does not matter to these
// tests.
std::shared_ptr<SecurityKey> Symmetric(const std::string& id, std::size_t size) {
    return std::make_shared<SecurityKey>(id, KeyState::Active, engine::crypto::Bytes(size, 7));
}

// Holds the constructor's four ring arguments as plain maps, so that a case can clear one before
// the configuration is built.
struct Rings {
    SecurityConfiguration::AsymmetricKeys signing, verification;
    SecurityConfiguration::SymmetricKeys aes, hmac;
};

// One key per ring, each with an id of its own, so a lookup that searches the wrong ring finds
// nothing.
Rings FullRings() {
    const auto& k = solvane::testing::SharedRsaKey();
    Rings r;
    r.signing["s1"] =
        std::make_shared<AsymmetricKey>("s1", "SHA256", KeyState::Primary, k.pkcs8Pem);
    // Verification needs no private part, so this key is made from the public PEM.
    r.verification["v1"] =
        std::make_shared<AsymmetricKey>("v1", "SHA256", KeyState::Active, k.publicPem);
    r.aes["a1"] = Symmetric("a1", 32);
    r.hmac["h1"] = Symmetric("h1", 32);
    return r;
}

// The last three arguments are the separately named keys that SecurePlayerPrefsTest fills with an
// RSA key and two symmetric ones. The constructor accepts null for them, and no test here uses
// them.
SecurityConfiguration Make(const Rings& r) {
    return SecurityConfiguration(r.signing, r.verification, r.aes, r.hmac, nullptr, nullptr,
                                 nullptr);
}

// Signing is checked first: with all rings empty, its message is the one thrown. With
// verification, AES and HMAC empty, verification is named. The last two cases empty one ring each.
TEST(SecurityConfigurationTest, RefusesTheFirstEmptyKeyRingInOrder) {
    struct Case {
        const char* name;
        void (*empty)(Rings&);
        const char* message;
    } cases[] = {
        {"all empty", [](Rings& r) { r = Rings(); },
         "You may not create a SecurityConfiguration with no signing keys."},
        {"verification and later",
         [](Rings& r) { r.verification.clear(), r.aes.clear(), r.hmac.clear(); },
         "You may not create a SecurityConfiguration with no verification keys."},
        {"AES", [](Rings& r) { r.aes.clear(); },
         "You may not create a SecurityConfiguration with no AES keys."},
        {"HMAC", [](Rings& r) { r.hmac.clear(); },
         "You may not create a SecurityConfiguration with no HMAC keys."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built again for each case, since the case clears rings in place.
        Rings rings = FullRings();
        c.empty(rings);
        ExpectThrows<engine::ArgumentNullException>([&] { Make(rings); }, c.message);
    }
}

TEST(SecurityConfigurationTest, FindsKeysByIdAndNamesAMissingOne) {
    const auto configuration = Make(FullRings());
    EXPECT_TRUE(configuration.HasHmacKeyWithId("h1"));
    EXPECT_FALSE(configuration.HasHmacKeyWithId("h2"));
    EXPECT_TRUE(configuration.HasVerificationKeyWithId("v1"));
    // "s1" exists, but in the signing ring, so it must not be found among the verification keys.
    EXPECT_FALSE(configuration.HasVerificationKeyWithId("s1"));
    EXPECT_EQ(configuration.GetAesKeyById("a1")->BitSize(), 256);
    EXPECT_EQ(configuration.GetSigningKeyById("s1")->BitSize(), 2048);
    // Where the Has methods answer false, the Get methods throw and put the ring and the id in the
    // message.
    ExpectThrows<engine::ArgumentException>([&] { configuration.GetHmacKeyById("h2"); },
                                            "HMAC key with ID \"h2\" not found.");
    ExpectThrows<engine::ArgumentException>([&] { configuration.GetVerificationKeyById("nope"); },
                                            "Verification key with ID \"nope\" not found.");
    // A one-byte key is supplied so that the empty id is the sole reason to refuse; the next check
    // reverses this with a good id and no data.
    ExpectThrows<engine::ArgumentNullException>(
        [] { SecurityKey("", KeyState::Active, {1}); },
        "You must supply a valid identifier for your SecurityKey.");
    ExpectThrows<engine::ArgumentNullException>(
        [] { SecurityKey("id", KeyState::Active, {}); },
        "You must supply a valid byte array of key data for your SecurityKey.");
}

TEST(SecurityConfigurationTest, CurrentConfigurationMustBeInstalled) {
    // Clears whatever an earlier test in the same process may have left installed.
    SecurityConfiguration::SetCurrentConfiguration(nullptr);
    ExpectThrows<engine::NullReferenceException>(
        [] { SecurityConfiguration::CurrentConfiguration(); },
        "You must set SecurityConfiguration.CurrentConfiguration before using security features.");
    auto installed = std::make_shared<SecurityConfiguration>(Make(FullRings()));
    SecurityConfiguration::SetCurrentConfiguration(installed);
    // Comparing shared pointers asks for the very object that was installed, not an equal copy.
    EXPECT_EQ(SecurityConfiguration::CurrentConfiguration(), installed);
    // Leaves no configuration behind for tests that run later.
    SecurityConfiguration::SetCurrentConfiguration(nullptr);
}

}  // namespace
