#include "services/security/NetworkSecurity.h"

#include "engine/crypto/Digest.h"

namespace KeloUtilities::Networking {

std::string NetworkSecurity::GenerateSHA256DigestHeaderValue(std::string_view messageBody) {
    return "SHA-256=" + GenerateSHA256Digest(messageBody);
}

std::string NetworkSecurity::GenerateSHA256Digest(std::string_view message) {
    return engine::crypto::ToBase64(engine::crypto::Sha256(message));
}

bool NetworkSecurity::IsVerifiedResponse(const IWebRequest&) {
    // The verification keys come with the security configuration; until one
    // is installed no response can be shown to come from the service.
    return false;
}

}  // namespace KeloUtilities::Networking
