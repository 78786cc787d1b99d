#include "foundation/text/ExceptionExtensions.h"

engine::Exception& ExceptionExtensions::SetFingerprint(
    engine::Exception& exception, std::vector<std::optional<std::string>>& fingerprint) {
    std::vector<std::string> stored;
    stored.reserve(fingerprint.size());
    for (auto& entry : fingerprint) {
        if (!entry) entry = std::string();
        stored.push_back(*entry);
    }
    exception.Data()[FINGERPRINT_KEY] = std::move(stored);
    return exception;
}

std::vector<std::string> ExceptionExtensions::GetFingerprint(const engine::Exception& exception) {
    auto found = exception.Data().find(FINGERPRINT_KEY);
    if (found == exception.Data().end()) return {};
    if (const auto* fingerprint = std::any_cast<std::vector<std::string>>(&found->second)) return *fingerprint;
    return {};
}
