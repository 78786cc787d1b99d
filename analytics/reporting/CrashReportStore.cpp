/*
 * Keeps crash reports as numbered files in one folder, so they outlast the process that wrote
 * them. Adding a report writes it under the number after the newest, then trims the oldest ones
 * over the limit. Both steps rely on the listing being sorted oldest first.
 */
#include "analytics/reporting/CrashReportStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kelo::Reporting {

namespace fs = std::filesystem;

namespace {

constexpr const char* PREFIX = "report-";
constexpr const char* EXTENSION = ".json";

bool IsReportFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.rfind(PREFIX, 0) == 0 && path.extension() == EXTENSION;
}

// Report files are named by a growing sequence number, zero-padded so that
// names sort in the order the reports were made.
std::string NameFor(unsigned long long sequence) {
    // Twenty digits fit the largest 64-bit number, so name order and number order agree; 7 becomes
    // nineteen zeros and a 7.
    char name[64];
    std::snprintf(name, sizeof name, "%s%020llu%s", PREFIX, sequence, EXTENSION);
    return name;
}

// Expects a name that passed IsReportFile, since the prefix is cut off by length. Text that is not
// a number gives 0.
unsigned long long SequenceOf(const fs::path& path) {
    const std::string stem = path.stem().string().substr(std::char_traits<char>::length(PREFIX));
    try {
        return std::stoull(stem);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// A limit of 0 is raised to 1, or trimming would delete the report just added.
CrashReportStore::CrashReportStore(fs::path folder, std::size_t maxReports)
    : _folder(std::move(folder)), _maxReports(std::max<std::size_t>(1, maxReports)) {}

std::vector<fs::path> CrashReportStore::Pending() const {
    std::vector<fs::path> reports;
    std::error_code error;
    for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsReportFile(it->path()))
            reports.push_back(it->path());
    }
    // Directory iteration has no set order.
    std::sort(reports.begin(), reports.end());
    return reports;
}

std::optional<fs::path> CrashReportStore::Add(const std::string& body) {
    std::error_code error;
    fs::create_directories(_folder, error);
    // Owner-only whether or not the folder was made just now.
    fs::permissions(_folder, fs::perms::owner_all, fs::perm_options::replace, error);
    // This is the result of the permissions call, which also fails when the folder could not be
    // made.
    if (error)
        return std::nullopt;
    const auto pending = Pending();
    // With 3, 4 and 5 pending the next is 6; an empty folder starts again at 1.
    const unsigned long long next = pending.empty() ? 1 : SequenceOf(pending.back()) + 1;
    const fs::path file = _folder / NameFor(next);
    // O_EXCL makes the open fail if the name is already there, so an existing report is not
    // overwritten.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return std::nullopt;
    std::size_t written = 0;
    while (written < body.size()) {
        // A write may take only part of the body, so each round goes on from what is already
        // written.
        const ssize_t n = ::write(fd, body.data() + written, body.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A partly written file is removed, so it is not listed later as a whole report.
    if (written != body.size()) {
        fs::remove(file, error);
        return std::nullopt;
    }
    // Trimming waits until the new report is written, so a failed add costs no older one.
    DropOldest();
    return file;
}

std::optional<std::string> CrashReportStore::Read(const fs::path& report) const {
    std::ifstream in(report, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CrashReportStore::Remove(const fs::path& report) {
    std::error_code ignored;
    fs::remove(report, ignored);
}

void CrashReportStore::DropOldest() {
    auto pending = Pending();
    // With 5 pending and a limit of 3, the first two go. The loop counts through the list it read,
    // so it ends even if a removal fails.
    for (std::size_t i = 0; pending.size() - i > _maxReports; ++i)
        Remove(pending[i]);
}

}  // namespace Kelo::Reporting
