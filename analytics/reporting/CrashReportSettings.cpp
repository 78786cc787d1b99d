/*
 * Works out the folder that keeps the reports and the endpoint, if any, that they go to. The file
 * is read only when the environment variable is unset or empty, and an endpoint from either source
 * must pass the same address check.
 */
#include "analytics/reporting/CrashReportSettings.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Kelo::Reporting {

namespace {

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

std::optional<std::string> FromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened counts as no setting and logs nothing.
    if (!in)
        return std::nullopt;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the check
    // below catches.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("url") ||
        !json["url"].is_string()) {
        engine::Log::Warning(std::string(CrashReportSettings::SETTINGS_FILE) +
                             " has no text \"url\"; crash reports stay on the device");
        return std::nullopt;
    }
    return json["url"].get<std::string>();
}

}  // namespace

CrashReportSettings CrashReportSettings::ForDataFolder(const std::filesystem::path& dataFolder) {
    CrashReportSettings settings;
    settings.storeFolder = dataFolder / STORE_FOLDER;
    const char* variable = std::getenv(ENDPOINT_VARIABLE);
    std::string endpoint = variable && *variable
                               ? std::string(variable)
                               : FromFile(dataFolder / SETTINGS_FILE).value_or(std::string());
    if (endpoint.empty())
        return settings;
    // A variable with a bad address ends here too; it does not fall back to the file.
    if (!IsWebAddress(endpoint)) {
        engine::Log::Warning(
            "The crash report endpoint is not an http or https address; crash "
            "reports stay on the device");
        return settings;
    }
    settings.endpoint.emplace(std::move(endpoint));
    return settings;
}

}  // namespace Kelo::Reporting
