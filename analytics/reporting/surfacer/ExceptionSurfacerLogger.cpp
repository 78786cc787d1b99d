/*
 * Writes log lines to a file for the current run and reads that file, or the previous run's, back
 * as text. The constructor copies the old log aside, then empties it and writes a header; Write
 * adds to the same open stream. Reading closes the stream and reopens it for appending, so later
 * lines follow the earlier ones.
 */
#include "analytics/reporting/surfacer/ExceptionSurfacerLogger.h"

#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analytics/reporting/surfacer/ExceptionSurfacer.h"
#include "engine/core/Exceptions.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/DateTimeUtility.h"

namespace KeloUtilities {

namespace fs = std::filesystem;

namespace {

// Makes the file owner-only before anything is written to it.
void PrepareOwnerOnly(const fs::path& path) {
    // The mode counts only when open creates the file, so the permissions call below covers one
    // that already exists. Without O_TRUNC the content stays, which Open(false) relies on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ignored);
}

}  // namespace

ExceptionSurfacerLogger::ExceptionSurfacerLogger(const fs::path& dataFolder)
    : filePath(dataFolder / LOG_FILE), previousFilePath(dataFolder / PREVIOUS_LOG_FILE) {
    if (!ExceptionSurfacer::IsAvailable())
        throw engine::NotSupportedException("The exception surfacer is for developer builds only.");
    std::error_code ignored;
    fs::create_directories(dataFolder, ignored);
    // Must come before Open(true), which empties the file. When there is no old log, the previous
    // file is left as it is.
    if (fs::exists(filePath, ignored)) {
        PrepareOwnerOnly(previousFilePath);
        fs::copy_file(filePath, previousFilePath, fs::copy_options::overwrite_existing, ignored);
    }
    Open(true);
    try {
        _streamWriter << "##############################\n"
                      << "Kelo Log - " << DateTimeUtility::FormatAsDateTime(DateTime::UtcNow())
                      << "\n"
                      << "##############################\n";
        _streamWriter.flush();
    } catch (...) {
    }
}

void ExceptionSurfacerLogger::Open(bool truncate) {
    try {
        if (_streamWriter.is_open())
            _streamWriter.close();
        PrepareOwnerOnly(filePath);
        _streamWriter.open(filePath, truncate ? std::ios::trunc : std::ios::app);
    } catch (...) {
    }
}

void ExceptionSurfacerLogger::Write(engine::LogLevel level, std::string_view message) {
    try {
        _streamWriter << engine::ToString(level) << ": " << message << "\n\n";
        // Flushed each time, so that lines already written do not sit in the stream's buffer if
        // the process dies.
        _streamWriter.flush();
    } catch (...) {
    }
}

std::string ExceptionSurfacerLogger::ReadAll(const fs::path& path) {
    try {
        // If the stream is not open, close marks it as failed; a successful reopening clears that.
        _streamWriter.close();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        // An empty or unreadable file inserts nothing, and the result is an empty string.
        text << in.rdbuf();
        Open(false);
        return text.str();
    } catch (...) {
        Open(false);
        return {};
    }
}

std::string ExceptionSurfacerLogger::GetCurrentSessionLogString() {
    return ReadAll(filePath);
}

std::string ExceptionSurfacerLogger::GetPreviousSessionLogString() {
    std::error_code ignored;
    if (!fs::exists(previousFilePath, ignored))
        return {};
    return ReadAll(previousFilePath);
}

}  // namespace KeloUtilities
