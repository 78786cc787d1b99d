#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kelo::Reporting::Sentry {

// Groups engine error lines of one type further by words in their message, so
// that unrelated failures of one type do not pile up in one report group.
class SentryUnhandledExceptionGroupingConfigurationObject {
public:
    static constexpr const char* RESOURCE_NAME =
        "SentryUnhandledExceptionGroupingConfigurationObject";
    static constexpr const char* FALLBACK_SUBGROUP = "fallback_custom_unhandled_exception_subgroup";

    struct ExceptionSubgroupingConfiguration {
        std::string partialExceptionMessageToMatch;
        std::string subgroupFingerprint;
    };
    struct ExceptionGroupingConfiguration {
        std::string exceptionTypeName;
        std::vector<ExceptionSubgroupingConfiguration> subgroupingConfigurations;
    };

    // Throws engine::ResourceException for a type listed twice.
    static SentryUnhandledExceptionGroupingConfigurationObject FromJson(
        const nlohmann::ordered_json& json);
    static std::optional<SentryUnhandledExceptionGroupingConfigurationObject> Load();

    // [type, subgroup] for a configured type (the last matching partial wins,
    // else the fallback subgroup); nothing for other types.
    std::optional<std::vector<std::string>> GetCustomFingerprintForExceptionWithMessage(
        const std::string& exceptionTypeName, const std::string& exceptionMessage) const;

private:
    std::map<std::string, std::vector<ExceptionSubgroupingConfiguration>> _groupings;
};

}  // namespace Kelo::Reporting::Sentry
