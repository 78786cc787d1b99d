#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kelo::Reporting::Sentry {

// Fingerprint prefixes of exceptions that are not worth a report (two assets:
// one for handled exceptions, one for engine error lines).
class SentryExceptionIgnoreConfigurationObject {
public:
    static constexpr const char* EMPTY_IGNORE_CONFIGURATION_WARNING =
        "One or more fingerprint ignore configurations are empty and will match all "
        "exceptions. Is this intentional?";

    struct FingerprintIgnoreConfiguration {
        std::vector<std::string> fingerprint;
    };

    // A shipped asset. Throws engine::ResourceException naming the asset for an
    // entry with an empty fingerprint: it would silence every report.
    static SentryExceptionIgnoreConfigurationObject FromJson(const std::string& assetName,
                                                             const nlohmann::ordered_json& json);
    // The asset by resource name, or nothing when it is missing.
    static std::optional<SentryExceptionIgnoreConfigurationObject> Load(
        const std::string& assetName);

    // False when the exception's stored fingerprint begins with one of the
    // entries (compared text by text).
    bool ShouldSubmitException(const std::exception& exception) const;
    bool ShouldSubmitFingerprint(const std::vector<std::string>& fingerprint) const;

    // Replaces the entries; an empty one warns once (it matches everything).
    void Configure(const std::vector<FingerprintIgnoreConfiguration>& newFingerprintsToIgnore);
    void AddFingerprintsToIgnore(
        const std::vector<FingerprintIgnoreConfiguration>& fingerprintsToIgnore);

    const std::vector<FingerprintIgnoreConfiguration>& FingerprintsToIgnore() const {
        return _fingerprintsToIgnore;
    }

private:
    void WarnOfEmptyEntries() const;

    std::vector<FingerprintIgnoreConfiguration> _fingerprintsToIgnore;
};

}  // namespace Kelo::Reporting::Sentry
