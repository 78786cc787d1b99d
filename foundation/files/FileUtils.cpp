/*
 * Walks directory trees to copy, measure and list them, and deletes paths from a list. Each walk
 * reads a directory whole through Entries before acting on it, then recurses into real
 * subdirectories but not linked ones. A copy runs from CopyDirectory into CopyTree, whose growing
 * list of written paths serves both the caller and the rollback through DeleteFiles.
 */
#include "foundation/files/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/files/GameFolders.h"

namespace fs = std::filesystem;

namespace {

// The entries of a directory, sorted by name so copies and listings run in a
// stable order.
std::vector<fs::directory_entry> Entries(const fs::path& directory) {
    std::error_code error;
    // With an error_code the constructor does not throw filesystem_error for a directory it cannot
    // open, so callers get the engine's IOException instead.
    fs::directory_iterator it(directory, error);
    if (error)
        throw engine::IOException("Could not find a part of the path '" + directory.string() +
                                  "'.");
    std::vector<fs::directory_entry> entries(it, fs::directory_iterator());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return entries;
}

bool IsDenied(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// A clash is a file the copy would overwrite; editor side files and hidden
// files may be replaced.
bool IsClash(const fs::path& destination) {
    const std::string name = destination.filename().string();
    return fs::exists(destination) && destination.extension() != ".meta" && !name.starts_with(".");
}

void CopyTree(const fs::path& source, const fs::path& target,
              std::vector<std::string>& copiedFiles) {
    // Every level is checked again: a link inside the tree may point elsewhere.
    GameFolders::RequireInside(source, GameFolders::Readable(), "source");
    GameFolders::RequireInside(target, GameFolders::Writable(), "target");
    // Comes after both checks, so a refused target is not created. A target that already exists is
    // no error.
    fs::create_directories(target);
    const std::vector<fs::directory_entry> entries = Entries(source);
    for (const auto& entry : entries) {
        if (!entry.is_regular_file())
            continue;
        // is_regular_file follows links, so the entry may be a link to a file elsewhere; the check
        // looks at where it leads.
        GameFolders::RequireInside(entry.path(), GameFolders::Readable(), "source");
        const fs::path destination = target / entry.path().filename();
        if (IsClash(destination)) {
            engine::Log::Info(entry.path().filename().string());
            // Everything in the list is deleted here, so callers must not pass in one that already
            // holds unrelated paths.
            FileUtils::DeleteFiles(copiedFiles);
            throw engine::IOException("Can't move directory. File " + destination.string() +
                                      " already exists");
        }
        engine::Log::Info("Copying " + entry.path().string());
        // Without overwrite_existing the copy would throw on the existing ".meta" and hidden files
        // that IsClash lets through.
        fs::copy_file(entry.path(), destination, fs::copy_options::overwrite_existing);
        // Recorded only once the copy has succeeded, so a rollback does not delete a file that was
        // never written.
        copiedFiles.push_back(destination.string());
    }
    // Subdirectories wait for a second pass, so a clash among this level's files shows up before
    // anything deeper is copied.
    for (const auto& entry : entries) {
        if (entry.is_directory() && !entry.is_symlink())
            CopyTree(entry.path(), target / entry.path().filename(), copiedFiles);
    }
    // Added last because a directory can be removed only when empty. A tree with a.txt and
    // sub/b.txt is recorded as a.txt, sub/b.txt, sub, then the target itself.
    copiedFiles.push_back(target.string());
}

void DeleteOne(const std::string& file) {
    std::error_code error;
    const fs::path path(file);
    // status follows links, so a link whose target is gone looks missing; the symlink_status test
    // below still finds it and lets the link itself be removed.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        fs::remove(path, error);
    } else if (fs::exists(status) || fs::is_symlink(fs::symlink_status(path, error))) {
        engine::Log::Info("Deleting: " + file);
        fs::remove(path, error);
    } else {
        engine::Log::Warning("Tried to delete file that doesn't exist: " + file);
        return;
    }
    if (!error)
        return;
    if (IsDenied(error))
        throw engine::IOException("Access to the path '" + file + "' is denied.");
    // A directory that still has contents ends up here, since remove refuses it; DeleteFiles then
    // goes on with the next path.
    engine::Log::Info("Couldn't delete: " + file);
}

bool Matches(std::string_view name, std::string_view pattern) {
    // Iterative match with one backtrack point for the last *.
    std::size_t n = 0, p = 0, starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The * first stands for no characters at all, and each later mismatch makes it take
            // one more.
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string_view::npos) {
            // For "a.txt" against "*.txt", the '.' fails on 'a', so the * takes the 'a' and
            // matching resumes at n = 1, p = 1, where the rest agrees.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

// A target equal to the source is refused as well, because IsInside counts a root as inside
// itself.
void FileUtils::CopyDirectory(const std::string& source, const std::string& target,
                              std::vector<std::string>& copiedFiles) {
    // A target inside the source would be copied into itself without end.
    if (GameFolders::IsInside(target, {source}))
        throw engine::ArgumentException(
            "The target '" + target + "' lies inside the source '" + source + "'.", "target");
    CopyTree(source, target, copiedFiles);
}

void FileUtils::DeleteFiles(const std::vector<std::string>& files) {
    // All paths are checked before the first deletion, so one refused path leaves the whole list
    // untouched.
    for (const std::string& file : files)
        GameFolders::RequireInside(file, GameFolders::Writable(), "files");
    for (const std::string& file : files)
        DeleteOne(file);
}

std::string FileUtils::CombineMultiplePaths(const std::vector<std::string>& paths) {
    fs::path combined;
    for (const std::string& part : paths) {
        // Appending an empty path would add a trailing separator: "a" and "" would give "a/"
        // rather than "a".
        if (!part.empty())
            combined /= part;
    }
    return combined.string();
}

// A link to a regular file counts with the size of the file it leads to.
std::int64_t FileUtils::GetDirectorySize(const std::string& directoryPath) {
    std::int64_t size = 0;
    for (const auto& entry : Entries(directoryPath)) {
        // Linked directories are not followed: a link to an ancestor would never end.
        if (entry.is_directory() && !entry.is_symlink())
            size += GetDirectorySize(entry.path().string());
        else if (entry.is_regular_file())
            size += static_cast<std::int64_t>(entry.file_size());
    }
    return size;
}

void FileUtils::AddFilesWithPathsRecursive(const std::string& directoryPath,
                                           const std::string& searchPattern,
                                           std::vector<std::string>& paths) {
    // Subdirectory paths are built from this one, so they are absolute too and pass the same check
    // in the recursion.
    if (!fs::path(directoryPath).is_absolute())
        throw engine::ArgumentException("The directory path must be absolute.", "directoryPath");
    const std::vector<fs::directory_entry> entries = Entries(directoryPath);
    for (const auto& entry : entries) {
        if (entry.is_regular_file() &&
            MatchesPattern(entry.path().filename().string(), searchPattern))
            paths.push_back(entry.path().string());
    }
    for (const auto& entry : entries) {
        if (entry.is_directory() && !entry.is_symlink())
            AddFilesWithPathsRecursive(entry.path().string(), searchPattern, paths);
    }
}

bool FileUtils::MatchesPattern(const std::string& name, const std::string& searchPattern) {
    // Taken literally, "*.*" would demand a dot and miss a name such as README.
    return Matches(name, searchPattern == "*.*" ? "*" : searchPattern);
}
