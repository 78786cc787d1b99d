/*
 * Stores a fingerprint as a JSON array of strings in the exception's data and reads it back as a
 * plain list.
 */
#include "foundation/text/ExceptionExtensions.h"

#include "engine/core/ExceptionData.h"

engine::Exception& ExceptionExtensions::SetFingerprint(
    engine::Exception& exception, std::vector<std::optional<std::string>>& fingerprint) {
    nlohmann::ordered_json stored = nlohmann::ordered_json::array();
    for (auto& entry : fingerprint) {
        if (!entry)
            entry = std::string();
        stored.push_back(*entry);
    }
    exception.Data().Set(FINGERPRINT_KEY, std::move(stored));
    return exception;
}

std::vector<std::string> ExceptionExtensions::GetFingerprint(const engine::Exception& exception) {
    const engine::ExceptionData* data = engine::ExceptionData::Of(exception);
    // An exception without data leaves stored null, so the test below covers that case too.
    const auto* stored = data ? data->Find(FINGERPRINT_KEY) : nullptr;
    if (!stored || !stored->is_array())
        return {};
    std::vector<std::string> fingerprint;
    for (const auto& entry : *stored) {
        // One entry of another type rejects the whole list, so no partial fingerprint is returned.
        if (!entry.is_string())
            return {};
        fingerprint.push_back(entry.get<std::string>());
    }
    return fingerprint;
}
