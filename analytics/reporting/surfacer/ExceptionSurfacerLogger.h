#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "foundation/logging/KeloLog.h"

namespace KeloUtilities {

// A developer build's log sink that keeps every line of the run in "log.txt" in
// the data folder (the previous run's becomes "last-log.txt"), so a surfaced
// exception can be shared with the log that led to it. The files are
// owner-only: logs quote game data. Its own write errors are swallowed.
class ExceptionSurfacerLogger : public KeloLog::DefaultLogger {
public:
    static constexpr const char* LOG_FILE = "log.txt";
    static constexpr const char* PREVIOUS_LOG_FILE = "last-log.txt";

    // NotSupportedException in a release build.
    explicit ExceptionSurfacerLogger(const std::filesystem::path& dataFolder);

    void Write(engine::LogLevel level, std::string_view message) override;

    std::string GetCurrentSessionLogString();
    std::string GetPreviousSessionLogString();

    const std::filesystem::path filePath;
    const std::filesystem::path previousFilePath;

private:
    void Open(bool truncate);
    std::string ReadAll(const std::filesystem::path& path);

    std::ofstream _streamWriter;
};

}  // namespace KeloUtilities
