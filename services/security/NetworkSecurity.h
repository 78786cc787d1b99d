#pragma once

#include <string>
#include <string_view>

namespace KeloUtilities::Networking {

class IWebRequest;

// The security of requests and responses: the body digest every request
// carries, and the check of a response against the service's verification
// keys.
class NetworkSecurity {
public:
    // "SHA-256=" followed by GenerateSHA256Digest(messageBody).
    static std::string GenerateSHA256DigestHeaderValue(std::string_view messageBody);
    // Standard Base64 (padded) of the SHA-256 of the text's UTF-8 bytes.
    static std::string GenerateSHA256Digest(std::string_view message);
    // Whether a completed response is signed by the service. Without a
    // security configuration there is no key to check against, so nothing
    // is verified.
    static bool IsVerifiedResponse(const IWebRequest& completedRequest);
};

}  // namespace KeloUtilities::Networking
