#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The folders the game's own file operations are confined to, so that a path
// built from stored or received text cannot reach the rest of the disk.
class GameFolders {
public:
    GameFolders() = delete;

    // Where the game may write and delete: the running application's
    // persistent-data and temporary-cache folders (those that are set).
    static std::vector<std::filesystem::path> Writable();
    // Where it may read from as well: the writable folders and the resource roots.
    static std::vector<std::filesystem::path> Readable();

    // Whether `path`, with links and ".." resolved, is one of `roots` or lies
    // below one.
    static bool IsInside(const std::filesystem::path& path,
                         const std::vector<std::filesystem::path>& roots);
    // Throws ArgumentException naming `paramName` when it is not.
    static void RequireInside(const std::filesystem::path& path,
                              const std::vector<std::filesystem::path>& roots,
                              const std::string& paramName);
};
