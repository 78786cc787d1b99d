#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Kelo::Reporting {

// Where crash reports go. The endpoint is a setting of the machine, never part
// of the game's files: the environment variable SOLVANE_CRASH_REPORT_URL, else
// "crash-reporting.json" ({"url": "https://..."}) in the data folder. Without
// one, reports are only kept on the device.
struct CrashReportSettings {
    static constexpr const char* ENDPOINT_VARIABLE = "SOLVANE_CRASH_REPORT_URL";
    static constexpr const char* SETTINGS_FILE = "crash-reporting.json";
    static constexpr const char* STORE_FOLDER = "crash-reports";

    std::filesystem::path storeFolder;
    std::optional<std::string> endpoint;

    // Reads the settings for a data folder. An endpoint that is not an http or
    // https address, or an unreadable settings file, leaves reports local
    // (with a warning naming the problem, never the address).
    static CrashReportSettings ForDataFolder(const std::filesystem::path& dataFolder);
};

}  // namespace Kelo::Reporting
