#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace VexloKit {

class VexloConfiguration;

// Where the analytics go and with what token, read at run time: from the
// environment (SOLVANE_ANALYTICS_URL, SOLVANE_ANALYTICS_SANDBOX_URL,
// SOLVANE_ANALYTICS_TOKEN), else from the file "analytics.json" in the data
// folder ({"url": ..., "sandboxUrl": ..., "token": ...}). Nothing set means the
// game plays offline: records are kept and nothing is sent.
struct IngestSettings {
    std::string url;
    std::string sandboxUrl;
    std::string token;

    using Lookup = std::function<std::optional<std::string>(const char* name)>;

    // `environment` defaults to the process environment. An unreadable file is
    // reported (without its contents: it holds the token) and ignored.
    static IngestSettings Load(const std::filesystem::path& dataFolder,
                               const Lookup& environment = {});

    // Copies the endpoints (trailing slashes trimmed) and the token into a configuration.
    void ApplyTo(VexloConfiguration& config) const;
    bool HasEndpoint() const { return !url.empty() || !sandboxUrl.empty(); }
};

}  // namespace VexloKit
