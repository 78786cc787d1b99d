/*
 * Tells whether a stack frame belongs to a class or method that should be passed over. Load reads
 * the asset and FromJson turns it into a list of entries. The outer MatchesClassAndMethod asks the
 * entries in turn and stops at the first match, and each entry compares the class name before it
 * looks at methods.
 */
#include "analytics/reporting/config/SentryStackFrameSkipperConfigurationObject.h"

#include <algorithm>

#include "engine/assets/Resources.h"

namespace Kelo::Reporting::Sentry {

namespace {

// "Method<T>(args)" to "Method": the skip list names methods without template
// arguments or parameters.
std::string MethodName(const std::string& function) {
    // Without a bracket find_first_of gives npos, and substr then keeps the whole name.
    return function.substr(0, function.find_first_of("(<"));
}

}  // namespace

// An entry that lists methods matches its exact class alone. Without methods, "A.B" also matches
// "A.B.C" but not "A.BC", since the character after the prefix must be a dot. The size comparison
// keeps that index in range.
bool SentryStackFrameSkipperConfigurationObject::ClassToSkipConfiguration::MatchesClassAndMethod(
    const std::string& declaringClassName, const std::string& methodName) const {
    // A type or lambda defined inside the class belongs to it too.
    if (className != declaringClassName)
        return classMethods.empty() && declaringClassName.size() > className.size() &&
               declaringClassName.compare(0, className.size(), className) == 0 &&
               declaringClassName[className.size()] == '.';
    const std::string method = MethodName(methodName);
    return classMethods.empty() ||
           std::find(classMethods.begin(), classMethods.end(), method) != classMethods.end();
}

bool SentryStackFrameSkipperConfigurationObject::MatchesClassAndMethod(
    const std::string& declaringClassName, const std::string& methodName) const {
    if (!classesToSkipInStacktrace)
        return false;
    return std::any_of(classesToSkipInStacktrace->begin(), classesToSkipInStacktrace->end(),
                       [&](const ClassToSkipConfiguration& entry) {
                           return entry.MatchesClassAndMethod(declaringClassName, methodName);
                       });
}

SentryStackFrameSkipperConfigurationObject SentryStackFrameSkipperConfigurationObject::FromJson(
    const nlohmann::ordered_json& json) {
    SentryStackFrameSkipperConfigurationObject config;
    const auto found = json.find("_classesToSkipInStacktrace");
    // Unlike a missing class name, a missing or malformed list is no error: the optional stays
    // unset and no frame matches.
    if (found == json.end() || !found->is_array())
        return config;
    // The optional has to hold a list before the loop appends to it; an empty list in the asset
    // stays set but empty.
    config.classesToSkipInStacktrace.emplace();
    for (const auto& entry : *found) {
        ClassToSkipConfiguration skip;
        skip.className = entry.value("_className", std::string());
        if (skip.className.empty())
            throw engine::ResourceException(std::string(RESOURCE_NAME) +
                                            ": an entry has no _className");
        // The default covers a missing key; a value of the wrong type makes the JSON library throw
        // its own error.
        skip.classMethods = entry.value("_classMethods", std::vector<std::string>());
        config.classesToSkipInStacktrace->push_back(std::move(skip));
    }
    return config;
}

std::optional<SentryStackFrameSkipperConfigurationObject>
SentryStackFrameSkipperConfigurationObject::Load() {
    auto json = engine::Resources::TryLoadJson(RESOURCE_NAME);
    if (!json)
        return std::nullopt;
    return FromJson(*json);
}

}  // namespace Kelo::Reporting::Sentry
