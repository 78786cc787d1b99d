/*
 * Gives configured exception types a two-part fingerprint made of the type name and a subgroup
 * chosen by the message. Load reads the asset, FromJson builds a map keyed by type name, and
 * GetCustomFingerprintForExceptionWithMessage searches the message for the partial texts stored
 * under that type. Both sides of the search go through LowerInvariant, so case makes no difference
 * there.
 */
#include "analytics/reporting/config/SentryUnhandledExceptionGroupingConfigurationObject.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"

namespace Kelo::Reporting::Sentry {

namespace {

std::string LowerInvariant(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

SentryUnhandledExceptionGroupingConfigurationObject
SentryUnhandledExceptionGroupingConfigurationObject::FromJson(const nlohmann::ordered_json& json) {
    SentryUnhandledExceptionGroupingConfigurationObject config;
    const auto found = json.find("customExceptionGroupings");
    if (found == json.end())
        return config;
    if (!found->is_array())
        throw engine::ResourceException(std::string(RESOURCE_NAME) +
                                        ": customExceptionGroupings is not a list");
    for (const auto& entry : *found) {
        ExceptionGroupingConfiguration grouping;
        grouping.exceptionTypeName = entry.value("exceptionTypeName", std::string());
        for (const auto& sub :
             entry.value("subgroupingConfigurations", nlohmann::ordered_json::array())) {
            // Partials are lowered once here, so a lookup lowers just the message. A missing
            // partial becomes an empty text, which is found in any message.
            grouping.subgroupingConfigurations.push_back(
                {LowerInvariant(sub.value("partialExceptionMessageToMatch", std::string())),
                 sub.value("subgroupFingerprint", std::string())});
        }
        // On a duplicate key emplace keeps the first entry and reports false. The type name is
        // copied, not moved, because the error text still needs it.
        if (!config._groupings
                 .emplace(grouping.exceptionTypeName, std::move(grouping.subgroupingConfigurations))
                 .second)
            throw engine::ResourceException(std::string(RESOURCE_NAME) + ": the type \"" +
                                            grouping.exceptionTypeName + "\" is listed twice");
    }
    return config;
}

std::optional<SentryUnhandledExceptionGroupingConfigurationObject>
SentryUnhandledExceptionGroupingConfigurationObject::Load() {
    auto json = engine::Resources::TryLoadJson(RESOURCE_NAME);
    if (!json)
        return std::nullopt;
    return FromJson(*json);
}

std::optional<std::vector<std::string>>
SentryUnhandledExceptionGroupingConfigurationObject::GetCustomFingerprintForExceptionWithMessage(
    const std::string& exceptionTypeName, const std::string& exceptionMessage) const {
    // The type name is compared exactly, including case.
    const auto found = _groupings.find(exceptionTypeName);
    if (found == _groupings.end())
        return std::nullopt;
    const std::string message = LowerInvariant(exceptionMessage);
    std::string subgroup = FALLBACK_SUBGROUP;
    // The loop has no early exit, so order in the asset matters: with "timeout" before "socket
    // timeout", the message "Socket Timeout" ends in the second one's subgroup.
    for (const auto& sub : found->second) {
        if (message.find(sub.partialExceptionMessageToMatch) != std::string::npos)
            subgroup = sub.subgroupFingerprint;
    }
    return std::vector<std::string>{exceptionTypeName, subgroup};
}

}  // namespace Kelo::Reporting::Sentry
