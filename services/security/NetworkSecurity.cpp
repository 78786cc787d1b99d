/*
 * Signs outgoing header lists and checks signed responses. Signing puts the request target ahead
 * of the headers, joins them into one canonical text and signs that. Checking parses the signature
 * header, matches the body against its digest, rebuilds the canonical text from the response's
 * headers in the order the signature names them, and verifies it with the key the signature
 * identifies. Both directions share CanonicalizeHeaders, so a change to its format alters what is
 * signed as well as what is accepted.
 */
#include "services/security/NetworkSecurity.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Exceptions.h"
#include "engine/crypto/Digest.h"
#include "services/http/IWebRequest.h"
#include "services/http/Logger.h"
#include "services/security/AsymmetricKey.h"
#include "services/security/SecurityConfiguration.h"

namespace KeloUtilities::Networking {

namespace {

constexpr const char* SIGNATURE_RESPONSE_HEADER = "X-Signature";
constexpr const char* DIGEST_RESPONSE_HEADER = "Digest";
constexpr const char* DIGEST_TOKEN = "sha-256";

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string UpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The result is a view into the argument, so the text behind it must outlive it.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and empty text gives one empty piece. A
// trailing comma in a signature header therefore yields an empty entry, which SplitEntry refuses.
std::vector<std::string> Split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    while (true) {
        const auto at = text.find(delimiter);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// name='value': a name of ASCII letters and a non-empty value in apostrophes.
bool SplitEntry(std::string_view piece, std::string& name, std::string& value) {
    // Splits at the first '=', so Base64 padding stays in the value: signature='abc=' gives the
    // name signature and the value abc=.
    const auto equals = piece.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return false;
    const auto head = piece.substr(0, equals);
    if (!std::all_of(head.begin(), head.end(), IsAsciiLetter))
        return false;
    const auto rest = piece.substr(equals + 1);
    // Three characters are the least that fit two apostrophes and a value. The size test must come
    // first, since front() and back() are undefined on an empty view.
    if (rest.size() < 3 || rest.front() != '\'' || rest.back() != '\'')
        return false;
    name = head;
    value = rest.substr(1, rest.size() - 2);
    return true;
}

bool IsEntryName(const std::string& name) {
    return name == NetworkSecurity::_ALGORITHM_KEY || name == NetworkSecurity::_KEY_ID_KEY ||
           name == NetworkSecurity::_HEADERS_KEY || name == NetworkSecurity::_SIGNATURE_KEY;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return engine::HttpHeaders::NamesEqual(n, name);
    });
}

}  // namespace

std::string NetworkSecurity::GenerateSHA256DigestHeaderValue(std::string_view messageBody) {
    return fmt::format("{0}={1}", _DIGEST_ALGORITHM, GenerateSHA256Digest(messageBody));
}

std::string NetworkSecurity::GenerateSHA256Digest(std::string_view message) {
    return engine::crypto::ToBase64(engine::crypto::Sha256(message));
}

std::string NetworkSecurity::CanonicalizeHeaders(const std::vector<std::string>& headerKeys,
                                                 const std::vector<std::string>& headerValues) {
    // The two lists are paired by index, so unequal lengths cannot be canonicalised.
    if (headerKeys.size() != headerValues.size())
        throw engine::ArgumentException("Header keys and values differ in number.", "headerValues");
    std::string text;
    for (std::size_t i = 0; i < headerKeys.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += fmt::format("{0}: {1}", headerKeys[i], headerValues[i]);
    }
    // Trims the whole text, not each line: names a and b with values 1 and 2 give "a: 1", a
    // newline and "b: 2", while an empty last value loses the space after its colon. The other
    // side must build exactly the same text.
    return std::string(Trim(text));
}

std::string NetworkSecurity::GenerateSignatureForHeaders(
    std::vector<std::string> headerKeys, std::vector<std::string> headerValues,
    const std::string& requestTargetValue, const Security::AsymmetricKey& signingKey) {
    // Both lists get their new first element together to stay paired. They were taken by value, so
    // the caller's lists do not change.
    headerKeys.insert(headerKeys.begin(), _SIGNATURE_HEADER);
    headerValues.insert(headerValues.begin(), requestTargetValue);
    std::string names;
    for (auto& key : headerKeys) {
        // Lower-cased in place, so the signed text and the headers entry use the same spelling and
        // order; a verifier rebuilds the text from that entry.
        key = LowerAscii(std::move(key));
        names += (names.empty() ? "" : " ") + key;
    }
    const std::string signature = signingKey.Sign(CanonicalizeHeaders(headerKeys, headerValues));
    return fmt::format("keyId='{0}',algorithm='{1}',headers='{2}',signature='{3}'",
                       signingKey.Identifier(), _SIGNATURE_ALGORITHM, std::string(Trim(names)),
                       signature);
}

std::optional<NetworkSecurity::SignatureEntries> NetworkSecurity::ParseSignatureHeader(
    std::string_view signature) {
    SignatureEntries entries;
    for (const auto& piece : Split(signature, ',')) {
        std::string name;
        std::string value;
        if (!SplitEntry(piece, name, value)) {
            Logger::Log(_SECURITY_LOG_SCOPE,
                        fmt::format("Failed To Parse Signature Header:\n\t{0}", signature));
            return std::nullopt;
        }
        // emplace reports false for a name already present, so a repeated entry rejects the whole
        // header, just as an unknown name does.
        if (!IsEntryName(name) || !entries.emplace(name, value).second) {
            Logger::Log(_SECURITY_LOG_SCOPE,
                        fmt::format("Invalid Signature Header Subkey Found:\n\t{0}", signature));
            return std::nullopt;
        }
    }
    // Entries may still be absent here; callers must check for those they need before using at().
    return entries;
}

std::map<std::string, std::string> NetworkSecurity::ParseDigests(std::string_view digestString) {
    std::map<std::string, std::string> digests;
    for (const auto& piece : Split(digestString, ',')) {
        // Only the first '=' separates, so "sha-256=abc=" gives the token sha-256 and the digest
        // abc=.
        const auto equals = piece.find('=');
        if (equals == std::string::npos)
            throw engine::ArgumentException(
                fmt::format("Invalid digest string supplied:\n\t{0}", digestString));
        // When a token is repeated, emplace keeps its first digest.
        digests.emplace(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return digests;
}

std::vector<std::string> NetworkSecurity::GetSignedHeadersInResponse(
    const IWebRequest& fromRequest) {
    const std::string* header = fromRequest.ResponseHeaders().Find(SIGNATURE_RESPONSE_HEADER);
    if (!header)
        return {};
    const auto entries = ParseSignatureHeader(*header);
    if (!entries || !entries->contains(_HEADERS_KEY))
        return {};
    // These are the names the header claims were signed; the signature itself is not checked here.
    return Split(entries->at(_HEADERS_KEY), ' ');
}

bool NetworkSecurity::IsVerifiedResponse(const IWebRequest& completedRequest) {
    // Fetched outside the try blocks, so the exception for having no configuration installed
    // reaches the caller instead of becoming false.
    const auto configuration = Security::SecurityConfiguration::CurrentConfiguration();
    const auto& headers = completedRequest.ResponseHeaders();
    const std::string* signatureHeader = headers.Find(SIGNATURE_RESPONSE_HEADER);
    if (!signatureHeader)
        return false;
    const auto entries = ParseSignatureHeader(*signatureHeader);
    // The parser admits only four names and no repeats, so a count of 4 means that each is present
    // and the at() calls below cannot throw.
    if (!entries || entries->size() != 4 || entries->at(_ALGORITHM_KEY) != _SIGNATURE_ALGORITHM)
        return false;
    const std::string& keyId = entries->at(_KEY_ID_KEY);
    if (!configuration->HasVerificationKeyWithId(keyId))
        return false;
    engine::crypto::Bytes signature;
    if (!engine::crypto::FromBase64(entries->at(_SIGNATURE_KEY), signature))
        return false;
    const std::string* digestHeader = headers.Find(DIGEST_RESPONSE_HEADER);
    if (!digestHeader)
        return false;
    std::map<std::string, std::string> digests;
    try {
        digests = ParseDigests(*digestHeader);
    } catch (const engine::ArgumentException&) {
        return false;
    }
    const auto digest = digests.find(DIGEST_TOKEN);
    // A response without text is hashed as empty text, so it still needs a matching digest.
    if (digest == digests.end() ||
        GenerateSHA256Digest(completedRequest.ResponseText().value_or("")) != digest->second)
        return false;
    const auto names = Split(entries->at(_HEADERS_KEY), ' ');
    // A signature that leaves out the digest or the date could be replayed
    // over another body or at another time.
    if (!Contains(names, DIGEST_RESPONSE_HEADER) || !Contains(names, "x-date"))
        return false;
    std::vector<std::string> values;
    // Follows the signature's own order, since the signed text depends on it. A named header that
    // the response lacks fails the check, as its line cannot be rebuilt.
    for (const auto& name : names) {
        const std::string* value = headers.Find(name);
        if (!value)
            return false;
        values.push_back(*value);
    }
    // Verify throws for a private or inactive key; here that counts as an unverified response,
    // like any other failure to get or use the key.
    try {
        const auto key = configuration->GetVerificationKeyById(keyId);
        return key->Verify(CanonicalizeHeaders(names, values), UpperAscii(_SIGNATURE_ALGORITHM),
                           signature);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace KeloUtilities::Networking
