#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/security/AsymmetricKey.h"
#include "services/security/SecurityKey.h"

namespace KeloUtilities::Security {

// The process-wide key ring: RSA keys that sign requests and verify
// responses, AES keys for device encryption and HMAC keys for tamper-evident
// preferences, each by identifier, and a primary key of each use. The program
// carries no keys: whoever installs a configuration supplies them at run time.
//
// Install it before the first signed request and do not replace it while
// requests are being signed; signing threads share the keys with the main
// thread, and keys never change once made.
class SecurityConfiguration {
public:
    using AsymmetricKeys = std::map<std::string, AsymmetricKeyPtr>;
    using SymmetricKeys = std::map<std::string, SecurityKeyPtr>;

    // Throws ArgumentNullException naming the first empty map.
    SecurityConfiguration(AsymmetricKeys signingKeys, AsymmetricKeys verificationKeys,
                          SymmetricKeys aesKeys, SymmetricKeys hmacKeys,
                          AsymmetricKeyPtr primarySigningKey, SecurityKeyPtr primaryAesKey,
                          SecurityKeyPtr primaryHmacKey);

    // Throws NullReferenceException while none is installed.
    static std::shared_ptr<SecurityConfiguration> CurrentConfiguration();
    static void SetCurrentConfiguration(std::shared_ptr<SecurityConfiguration> configuration);

    const AsymmetricKeys& _SigningKeys() const;
    const AsymmetricKeys& _VerificationKeys() const;
    const SymmetricKeys& _AesKeys() const;
    const SymmetricKeys& _HmacKeys() const;

    bool HasSigningKeyWithId(const std::string& id) const;
    bool HasVerificationKeyWithId(const std::string& id) const;
    bool HasAesKeyWithId(const std::string& id) const;
    bool HasHmacKeyWithId(const std::string& id) const;

    // Throw ArgumentException naming the id when it is not there.
    AsymmetricKeyPtr GetSigningKeyById(const std::string& id) const;
    AsymmetricKeyPtr GetVerificationKeyById(const std::string& id) const;
    SecurityKeyPtr GetAesKeyById(const std::string& id) const;
    SecurityKeyPtr GetHmacKeyById(const std::string& id) const;

    AsymmetricKeyPtr PrimarySigningKey;
    SecurityKeyPtr PrimaryAesKey;
    SecurityKeyPtr PrimaryHmacKey;

private:
    AsymmetricKeys _signingKeys;
    AsymmetricKeys _verificationKeys;
    SymmetricKeys _aesKeys;
    SymmetricKeys _hmacKeys;
};

}  // namespace KeloUtilities::Security
