/*
 * Masks secrets in two ways that share no word list, so a new secret word has to be added to both:
 * IsSecretName folds a key and looks for the words in it, while RedactText finds names with their
 * values, and bearer values, inside free text by pattern.
 */
#include "analytics/reporting/SecretRedaction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

namespace Kelo::Reporting {

namespace {

constexpr std::array<std::string_view, 12> SECRET_WORDS = {
    "token",  "secret",     "password", "passwd", "authorization", "signature",
    "apikey", "privatekey", "hmac",     "cookie", "credential",    "sessionkey"};

std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name) {
        // Dropping separators lets one word cover many spellings: "X-Api_Key" becomes "xapikey",
        // which holds "apikey".
        if (c == '-' || c == '_' || c == ' ' || c == '.')
            continue;
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

}  // namespace

bool SecretRedaction::IsSecretName(std::string_view name) {
    const std::string folded = Folded(name);
    return std::any_of(SECRET_WORDS.begin(), SECRET_WORDS.end(), [&](std::string_view word) {
        return folded.find(word) != std::string::npos;
    });
}

std::string SecretRedaction::RedactText(const std::string& text) {
    static const std::regex namedValue(
        R"(([A-Za-z0-9_.-]*(?:token|secret|password|passwd|authorization|signature|api[_-]?key|private[_-]?key|hmac|cookie|credential|session[_-]?key)[A-Za-z0-9_.-]*"?\s*[:=]\s*"?)([^\s",;&}]+))",
        std::regex::icase);
    static const std::regex bearer(R"((Bearer\s+)([^\s",;]+))", std::regex::icase);
    // Bearer values first: "Authorization: Bearer x" names the scheme where the
    // named-value rule expects the secret.
    std::string redacted = std::regex_replace(text, bearer, std::string("$1") + REDACTED);
    // "Authorization: Bearer x" is "Authorization: Bearer [redacted]" by now and leaves as
    // "Authorization: [redacted] [redacted]".
    return std::regex_replace(redacted, namedValue, std::string("$1") + REDACTED);
}

}  // namespace Kelo::Reporting
