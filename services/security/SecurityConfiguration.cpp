/*
 * Holds the installed set of keys and hands keys out by identifier. One atomic shared pointer
 * holds the current configuration; CurrentConfiguration returns a share of it, and a caller should
 * take that share once and use it for a whole operation, so that its lookups all see the same
 * keys. Each lookup goes through an accessor that refuses an empty map, then either tests for the
 * identifier or fetches the key, where a missing one throws.
 */
#include "services/security/SecurityConfiguration.h"

#include <atomic>

#include "engine/core/Exceptions.h"

namespace KeloUtilities::Security {

namespace {

// Signing threads read the configuration while the main thread may replace
// it: the pointer itself is swapped atomically, and each reader keeps the
// configuration it got alive.
std::atomic<std::shared_ptr<SecurityConfiguration>>& Installed() {
    // A function-local static is initialised on first use, once even with several threads, and
    // starts out null, which means that nothing is installed.
    static std::atomic<std::shared_ptr<SecurityConfiguration>> configuration;
    return configuration;
}

// Hands back the same map by reference, so the result lives only as long as the configuration that
// owns it.
template <typename Map>
const Map& NonEmpty(const Map& map, const char* message) {
    if (map.empty())
        throw engine::NullReferenceException(message);
    return map;
}

// Returns a shared pointer by value, so a key stays alive after its configuration is replaced. The
// kind only words the message, as in: HMAC key with ID "k1" not found.
template <typename Map>
typename Map::mapped_type Find(const Map& map, const std::string& id, const std::string& kind) {
    const auto found = map.find(id);
    if (found == map.end())
        throw engine::ArgumentException(kind + " key with ID \"" + id + "\" not found.", "id");
    return found->second;
}

}  // namespace

SecurityConfiguration::SecurityConfiguration(AsymmetricKeys signingKeys,
                                             AsymmetricKeys verificationKeys, SymmetricKeys aesKeys,
                                             SymmetricKeys hmacKeys,
                                             AsymmetricKeyPtr primarySigningKey,
                                             SecurityKeyPtr primaryAesKey,
                                             SecurityKeyPtr primaryHmacKey)
    : PrimarySigningKey(std::move(primarySigningKey)),
      PrimaryAesKey(std::move(primaryAesKey)),
      PrimaryHmacKey(std::move(primaryHmacKey)),
      _signingKeys(std::move(signingKeys)),
      _verificationKeys(std::move(verificationKeys)),
      _aesKeys(std::move(aesKeys)),
      _hmacKeys(std::move(hmacKeys)) {
    // The checks look at the members because the parameters have been moved from by now. Their
    // order decides which message is given when several maps are empty. The primary keys are not
    // checked, so code that uses one must test it for null.
    const std::pair<bool, const char*> checks[] = {
        {_signingKeys.empty(), "You may not create a SecurityConfiguration with no signing keys."},
        {_verificationKeys.empty(),
         "You may not create a SecurityConfiguration with no verification keys."},
        {_aesKeys.empty(), "You may not create a SecurityConfiguration with no AES keys."},
        {_hmacKeys.empty(), "You may not create a SecurityConfiguration with no HMAC keys."}};
    for (const auto& [empty, message] : checks) {
        if (empty)
            throw engine::ArgumentNullException("keys", message);
    }
}

std::shared_ptr<SecurityConfiguration> SecurityConfiguration::CurrentConfiguration() {
    auto configuration = Installed().load();
    if (!configuration)
        throw engine::NullReferenceException(
            "You must set SecurityConfiguration.CurrentConfiguration before using security "
            "features.");
    return configuration;
}

// Passing null uninstalls the configuration, and CurrentConfiguration throws from then on. Callers
// that already hold a share keep the one they have.
void SecurityConfiguration::SetCurrentConfiguration(
    std::shared_ptr<SecurityConfiguration> configuration) {
    Installed().store(std::move(configuration));
}

const SecurityConfiguration::AsymmetricKeys& SecurityConfiguration::_SigningKeys() const {
    return NonEmpty(_signingKeys, "The current SecurityConfiguration has no signing keys.");
}

const SecurityConfiguration::AsymmetricKeys& SecurityConfiguration::_VerificationKeys() const {
    return NonEmpty(_verificationKeys,
                    "The current SecurityConfiguration has no verification keys.");
}

const SecurityConfiguration::SymmetricKeys& SecurityConfiguration::_AesKeys() const {
    return NonEmpty(_aesKeys, "The current SecurityConfiguration has no AES keys.");
}

const SecurityConfiguration::SymmetricKeys& SecurityConfiguration::_HmacKeys() const {
    return NonEmpty(_hmacKeys, "The current SecurityConfiguration has no HMAC keys.");
}

bool SecurityConfiguration::HasSigningKeyWithId(const std::string& id) const {
    return _SigningKeys().contains(id);
}

bool SecurityConfiguration::HasVerificationKeyWithId(const std::string& id) const {
    return _VerificationKeys().contains(id);
}

bool SecurityConfiguration::HasAesKeyWithId(const std::string& id) const {
    return _AesKeys().contains(id);
}

// True for an inactive key too: being known and being usable are separate questions, and the
// caller asks IsUsable for the second.
bool SecurityConfiguration::HasHmacKeyWithId(const std::string& id) const {
    return _HmacKeys().contains(id);
}

AsymmetricKeyPtr SecurityConfiguration::GetSigningKeyById(const std::string& id) const {
    return Find(_SigningKeys(), id, "Signing");
}

AsymmetricKeyPtr SecurityConfiguration::GetVerificationKeyById(const std::string& id) const {
    return Find(_VerificationKeys(), id, "Verification");
}

SecurityKeyPtr SecurityConfiguration::GetAesKeyById(const std::string& id) const {
    return Find(_AesKeys(), id, "AES");
}

SecurityKeyPtr SecurityConfiguration::GetHmacKeyById(const std::string& id) const {
    return Find(_HmacKeys(), id, "HMAC");
}

}  // namespace KeloUtilities::Security
