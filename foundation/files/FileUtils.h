#pragma once

#include <cstdint>
#include <string>
#include <vector>

// File-system helpers. Copies and deletions are confined to the game's own
// folders (GameFolders): a path outside them is refused with an
// ArgumentException before anything is touched.
class FileUtils {
public:
    FileUtils() = delete;

    // Copies the tree at `source` into `target` (made when missing), recording
    // every file and directory it creates in `copiedFiles`, a directory after
    // its contents. A file that would overwrite one already there (other than a
    // ".meta" file or a name beginning with ".") rolls the copy back and throws
    // engine::IOException "Can't move directory. File {destination} already exists".
    static void CopyDirectory(const std::string& source, const std::string& target,
                              std::vector<std::string>& copiedFiles);
    // Deletes each file, and each directory when it is empty. A path that cannot
    // be deleted is logged and skipped; a denied access stops and throws.
    static void DeleteFiles(const std::vector<std::string>& files);
    // The parts joined left to right, a rooted part discarding what came before;
    // empty parts are skipped, no parts give "".
    static std::string CombineMultiplePaths(const std::vector<std::string>& paths);
    // Bytes of every file below the directory.
    static std::int64_t GetDirectorySize(const std::string& directoryPath);
    // Appends every file below the absolute `directoryPath` whose name matches
    // `searchPattern` (wildcards * and ?; "*.*" is every file): the directory's
    // own files by name, then each subdirectory's, depth first.
    static void AddFilesWithPathsRecursive(const std::string& directoryPath,
                                           const std::string& searchPattern,
                                           std::vector<std::string>& paths);

    // Whether `name` matches a file-name pattern with * and ?.
    static bool MatchesPattern(const std::string& name, const std::string& searchPattern);
};
