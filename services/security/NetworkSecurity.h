#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KeloUtilities::Security {
class AsymmetricKey;
}

namespace KeloUtilities::Networking {

class IWebRequest;

// The security of requests and responses: the body digest every request
// carries, the "X-Signature" that signs a request's headers with the primary
// signing key, and the check of a response's signature and digest against the
// service's verification keys.
class NetworkSecurity {
public:
    static constexpr const char* _DIGEST_ALGORITHM = "SHA-256";
    static constexpr const char* _SIGNATURE_ALGORITHM = "rsa-sha256";
    static constexpr const char* _SIGNATURE_HEADER = "<request-target>";
    static constexpr const char* _ALGORITHM_KEY = "algorithm";
    static constexpr const char* _KEY_ID_KEY = "keyId";
    static constexpr const char* _HEADERS_KEY = "headers";
    static constexpr const char* _SIGNATURE_KEY = "signature";
    static constexpr const char* _SECURITY_LOG_SCOPE = "Networking::NetworkSecurity";

    using SignatureEntries = std::map<std::string, std::string>;

    // "SHA-256=" followed by GenerateSHA256Digest(messageBody).
    static std::string GenerateSHA256DigestHeaderValue(std::string_view messageBody);
    // Standard Base64 (padded) of the SHA-256 of the text's UTF-8 bytes.
    static std::string GenerateSHA256Digest(std::string_view message);

    // "name: value" lines joined by line feeds, trimmed.
    static std::string CanonicalizeHeaders(const std::vector<std::string>& headerKeys,
                                           const std::vector<std::string>& headerValues);
    // The "X-Signature" value over the request target and the headers. Safe
    // to run on a worker thread: it reads only its arguments.
    static std::string GenerateSignatureForHeaders(std::vector<std::string> headerKeys,
                                                   std::vector<std::string> headerValues,
                                                   const std::string& requestTargetValue,
                                                   const Security::AsymmetricKey& signingKey);

    // Whether a completed response is signed by a key of the installed
    // configuration, over headers that include its digest and date, and its
    // body matches that digest. Never throws for a malformed response; throws
    // the configuration's error when none is installed.
    static bool IsVerifiedResponse(const IWebRequest& completedRequest);

    // Nothing when a piece is malformed, unknown or repeated.
    static std::optional<SignatureEntries> ParseSignatureHeader(std::string_view signature);
    // Token to value; ArgumentException for a piece without "=".
    static std::map<std::string, std::string> ParseDigests(std::string_view digestString);
    static std::vector<std::string> GetSignedHeadersInResponse(const IWebRequest& fromRequest);
};

}  // namespace KeloUtilities::Networking
