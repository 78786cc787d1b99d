#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kelo::Reporting::Sentry {

// Classes whose frames at the top of a stack never count as the culprit (the
// error-reporting facade, the logger): a report then names the code that
// called them.
class SentryStackFrameSkipperConfigurationObject {
public:
    static constexpr const char* RESOURCE_NAME = "SentryStackFrameSkipperConfigurationObject";

    struct ClassToSkipConfiguration {
        std::string className;                  // the class's full dotted name
        std::vector<std::string> classMethods;  // empty: every method

        bool MatchesClassAndMethod(const std::string& declaringClassName,
                                   const std::string& methodName) const;
    };

    // Throws engine::ResourceException for an entry without a class name.
    static SentryStackFrameSkipperConfigurationObject FromJson(const nlohmann::ordered_json& json);
    // The shipped asset, or nothing when it is missing.
    static std::optional<SentryStackFrameSkipperConfigurationObject> Load();

    bool MatchesClassAndMethod(const std::string& declaringClassName,
                               const std::string& methodName) const;

    std::optional<std::vector<ClassToSkipConfiguration>> classesToSkipInStacktrace;
};

}  // namespace Kelo::Reporting::Sentry
