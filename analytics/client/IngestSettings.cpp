/*
 * Gathers the endpoints and token in layers: Load starts from empty settings, fills them from the
 * file and then lets the environment override single fields. ApplyTo hands the result to the
 * configuration.
 */
#include "analytics/client/IngestSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/client/Constants.h"
#include "analytics/client/VexloConfiguration.h"
#include "foundation/logging/KeloLog.h"

namespace VexloKit {

namespace {

std::optional<std::string> FromProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty differ: a variable set to an empty string is returned and overrides the
    // file's value.
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::string TrimTrailingSlashes(std::string url) {
    // The uploader appends "/records", so "host/v1//" must become "host/v1" to avoid doubled
    // slashes. Text of slashes alone ends up empty, which means no endpoint.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

void ReadFile(const std::filesystem::path& file, IngestSettings& settings) {
    std::ifstream in(file);
    // A file that cannot be opened is passed over without a warning.
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json json = nlohmann::json::parse(text.str());
        settings.url = json.value("url", std::string());
        settings.sandboxUrl = json.value("sandboxUrl", std::string());
        settings.token = json.value("token", std::string());
    } catch (const std::exception&) {
        // A field of the wrong type throws after earlier fields were assigned, so everything is
        // reset rather than left half read.
        settings = IngestSettings{};
        KeloLog::Warning(Constants::LOG_TAG, "The analytics settings file " +
                                                 file.filename().string() +
                                                 " is not valid JSON; analytics stay offline");
    }
}

}  // namespace

IngestSettings IngestSettings::Load(const std::filesystem::path& dataFolder,
                                    const Lookup& environment) {
    const Lookup lookup = environment ? environment : Lookup(FromProcessEnvironment);
    IngestSettings settings;
    if (!dataFolder.empty())
        ReadFile(dataFolder / "analytics.json", settings);
    if (auto url = lookup("SOLVANE_ANALYTICS_URL"))
        settings.url = *url;
    if (auto url = lookup("SOLVANE_ANALYTICS_SANDBOX_URL"))
        settings.sandboxUrl = *url;
    if (auto token = lookup("SOLVANE_ANALYTICS_TOKEN"))
        settings.token = *token;
    return settings;
}

void IngestSettings::ApplyTo(VexloConfiguration& config) const {
    config.ingestUrlProduction = TrimTrailingSlashes(url);
    config.ingestUrlSandbox = TrimTrailingSlashes(sandboxUrl);
    config.apiKey = token;
}

}  // namespace VexloKit
