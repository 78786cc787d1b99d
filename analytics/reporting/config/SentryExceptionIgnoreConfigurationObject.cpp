/*
 * Decides whether an exception is worth a report by comparing its fingerprint with a list of
 * ignored prefixes. Load reads the asset and passes it to FromJson, which throws on an entry
 * without texts, while Configure and AddFingerprintsToIgnore accept such an entry and log a
 * warning. ShouldSubmitException obtains the fingerprint and leaves the decision to
 * ShouldSubmitFingerprint. The list is the object's whole state, and each query scans it from the
 * front.
 */
#include "analytics/reporting/config/SentryExceptionIgnoreConfigurationObject.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/text/ExceptionExtensions.h"

namespace Kelo::Reporting::Sentry {

SentryExceptionIgnoreConfigurationObject SentryExceptionIgnoreConfigurationObject::FromJson(
    const std::string& assetName, const nlohmann::ordered_json& json) {
    SentryExceptionIgnoreConfigurationObject config;
    const auto found = json.find("_fingerprintsToIgnore");
    // An asset without the list is valid: the result has no entries, so nothing is ignored.
    if (found == json.end())
        return config;
    if (!found->is_array())
        throw engine::ResourceException(assetName + ": _fingerprintsToIgnore is not a list");
    for (std::size_t i = 0; i < found->size(); ++i) {
        const auto& entry = (*found)[i];
        FingerprintIgnoreConfiguration ignore;
        // An entry without this key, or whose value is not a list, leaves the texts empty and so
        // ends in the second throw below.
        const auto fingerprint = entry.find("fingerprint");
        if (fingerprint != entry.end() && fingerprint->is_array()) {
            for (const auto& text : *fingerprint) {
                if (!text.is_string())
                    throw engine::ResourceException(assetName + ": entry " + std::to_string(i) +
                                                    " has a fingerprint entry that is not a text");
                ignore.fingerprint.push_back(text.get<std::string>());
            }
        }
        if (ignore.fingerprint.empty())
            throw engine::ResourceException(assetName + ": entry " + std::to_string(i) +
                                            " has an empty fingerprint and would ignore every "
                                            "exception");
        config._fingerprintsToIgnore.push_back(std::move(ignore));
    }
    return config;
}

std::optional<SentryExceptionIgnoreConfigurationObject>
SentryExceptionIgnoreConfigurationObject::Load(const std::string& assetName) {
    auto json = engine::Resources::TryLoadJson(assetName);
    if (!json)
        return std::nullopt;
    return FromJson(assetName, *json);
}

bool SentryExceptionIgnoreConfigurationObject::ShouldSubmitException(
    const std::exception& exception) const {
    // Other exception types are given an empty fingerprint, which an entry with at least one text
    // can't match, so they are submitted.
    const auto* engineException = dynamic_cast<const engine::Exception*>(&exception);
    return ShouldSubmitFingerprint(engineException
                                       ? ExceptionExtensions::GetFingerprint(*engineException)
                                       : std::vector<std::string>());
}

bool SentryExceptionIgnoreConfigurationObject::ShouldSubmitFingerprint(
    const std::vector<std::string>& fingerprint) const {
    for (const auto& entry : _fingerprintsToIgnore) {
        // The size check must come first, because std::equal reads as many texts from the
        // fingerprint as the entry has. An entry {"A", "B"} matches {"A", "B", "C"}, but not {"A"}
        // or {"A", "BC"}.
        if (fingerprint.size() >= entry.fingerprint.size() &&
            std::equal(entry.fingerprint.begin(), entry.fingerprint.end(), fingerprint.begin()))
            return false;
    }
    return true;
}

void SentryExceptionIgnoreConfigurationObject::Configure(
    const std::vector<FingerprintIgnoreConfiguration>& newFingerprintsToIgnore) {
    _fingerprintsToIgnore = newFingerprintsToIgnore;
    WarnOfEmptyEntries();
}

void SentryExceptionIgnoreConfigurationObject::AddFingerprintsToIgnore(
    const std::vector<FingerprintIgnoreConfiguration>& fingerprintsToIgnore) {
    _fingerprintsToIgnore.insert(_fingerprintsToIgnore.end(), fingerprintsToIgnore.begin(),
                                 fingerprintsToIgnore.end());
    // The check covers the whole list, so an empty entry from an earlier call warns again here.
    WarnOfEmptyEntries();
}

void SentryExceptionIgnoreConfigurationObject::WarnOfEmptyEntries() const {
    const bool anyEmpty = std::any_of(
        _fingerprintsToIgnore.begin(), _fingerprintsToIgnore.end(),
        [](const FingerprintIgnoreConfiguration& entry) { return entry.fingerprint.empty(); });
    if (anyEmpty)
        engine::Log::Warning(EMPTY_IGNORE_CONFIGURATION_WARNING);
}

}  // namespace Kelo::Reporting::Sentry
