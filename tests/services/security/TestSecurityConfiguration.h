/*
 * Puts a known set of keys in place as the current security configuration for as long as one
 * object lives. The constructor builds the keys and hands them to a static setter, so the code
 * under test finds them without being passed anything.
 */
#pragma once

#include <memory>

#include "services/security/AsymmetricKey.h"
#include "services/security/SecurityConfiguration.h"
#include "services/security/SecurityKey.h"
#include "tests/services/security/TestRsaKeys.h"

namespace solvane::testing {

// Installs a configuration with the shared RSA key, one primary AES key of
// `aesKeyBytes` bytes and one primary HMAC key, all made for the test; the
// destructor uninstalls it.
class ScopedTestSecurityConfiguration {
public:
    explicit ScopedTestSecurityConfiguration(std::size_t aesKeyBytes = 32) {
        using namespace KeloUtilities::Security;
        auto rsa = std::make_shared<AsymmetricKey>("r", "SHA256", KeyState::Primary,
                                                   SharedRsaKey().pkcs8Pem);
        // Every byte is the same constant, so the AES key is identical on every run; aesKeyBytes =
        // 16 gives a 128-bit key, the default 32 a 256-bit one.
        aes = std::make_shared<SecurityKey>("a1", KeyState::Primary,
                                            engine::crypto::Bytes(aesKeyBytes, 0x21));
        hmac =
            std::make_shared<SecurityKey>("h1", KeyState::Primary, engine::crypto::Bytes(32, 0x42));
        SecurityConfiguration::SetCurrentConfiguration(std::make_shared<SecurityConfiguration>(
            SecurityConfiguration::AsymmetricKeys{{"r", rsa}},
            SecurityConfiguration::AsymmetricKeys{{"r", rsa}},
            SecurityConfiguration::SymmetricKeys{{"a1", aes}},
            SecurityConfiguration::SymmetricKeys{{"h1", hmac}}, rsa, aes, hmac));
    }
    ~ScopedTestSecurityConfiguration() {
        // This sets null rather than the configuration found at construction, so two of these
        // objects must not overlap.
        KeloUtilities::Security::SecurityConfiguration::SetCurrentConfiguration(nullptr);
    }
    // A copy's destructor would uninstall the configuration while the first object still counts on
    // it.
    ScopedTestSecurityConfiguration(const ScopedTestSecurityConfiguration&) = delete;
    ScopedTestSecurityConfiguration& operator=(const ScopedTestSecurityConfiguration&) = delete;

    std::shared_ptr<KeloUtilities::Security::SecurityKey> aes;
    std::shared_ptr<KeloUtilities::Security::SecurityKey> hmac;
};

}  // namespace solvane::testing
