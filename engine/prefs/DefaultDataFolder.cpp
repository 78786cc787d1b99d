/*
 * Works out where the game's data lives and makes sure the folder is there. The base comes from
 * the environment, then the password database, then the current folder as a last resort. The
 * application's own folder is added to it and the whole path is created piece by piece.
 */
#include "engine/prefs/DefaultDataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* APP_FOLDER = "Solvane";

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // HOME can be missing under service managers; the password database still knows.
    std::vector<char> buffer(16384);
    // The strings of `entry` point into `buffer`; returning a path copies the folder name before
    // the buffer goes.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

bool CreatePrivateDirectories(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path partial;
    // "/home/ann/data" tries "/", "/home", "/home/ann" and the full path in turn, as mkdir makes
    // one level at a time.
    for (const auto& part : path) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        error = "cannot create folder '" + partial.string() + "': " + std::strerror(errno);
        return false;
    }
    // EEXIST is also what mkdir gives for a plain file, so the end result is checked. stat follows
    // links, so a link to a folder passes.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "'" + path.string() + "' is not a folder";
        return false;
    }
    return true;
}

std::filesystem::path DefaultDataFolder() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        std::filesystem::path home = HomeFolder();
        if (home.empty()) {
            Log::Error("No home folder is known; keeping game data in the current folder");
            home = std::filesystem::current_path();
        }
        base = home / ".local" / "share";
    }
    std::filesystem::path folder = base / APP_FOLDER;
    std::string error;
    if (!CreatePrivateDirectories(folder, error)) {
        Log::Error("Cannot prepare the data folder: " + error);
    }
    return folder;
}

}  // namespace engine
