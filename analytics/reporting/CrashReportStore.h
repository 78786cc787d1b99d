#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kelo::Reporting {

// Crash reports kept on the device until they are sent: one file per report in
// a folder only the player's account can read (reports quote game data), at
// most `maxReports` of them, the oldest dropped first.
class CrashReportStore {
public:
    static constexpr std::size_t DEFAULT_MAX_REPORTS = 50;

    explicit CrashReportStore(std::filesystem::path folder,
                              std::size_t maxReports = DEFAULT_MAX_REPORTS);

    // Writes one report; returns its file, or nothing when it could not be
    // written (a full or read-only disk must not stop the game).
    std::optional<std::filesystem::path> Add(const std::string& body);
    // Stored reports, oldest first.
    std::vector<std::filesystem::path> Pending() const;
    std::optional<std::string> Read(const std::filesystem::path& report) const;
    void Remove(const std::filesystem::path& report);

    const std::filesystem::path& Folder() const { return _folder; }

private:
    void DropOldest();

    std::filesystem::path _folder;
    std::size_t _maxReports;
};

}  // namespace Kelo::Reporting
