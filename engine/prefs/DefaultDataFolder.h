#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The per-user folder the game keeps its data in: $XDG_DATA_HOME/Solvane, or
// $HOME/.local/share/Solvane when XDG_DATA_HOME is unset or not absolute (as the
// XDG base directory rules say). Missing folders are created private (0700);
// a folder that cannot be created is logged and its path still returned, so the
// caller's open fails and takes its own fallback.
std::filesystem::path DefaultDataFolder();

// Creates each missing folder of `path` with mode 0700; folders that exist are
// left as they are. Returns false with the reason in `error` on failure.
bool CreatePrivateDirectories(const std::filesystem::path& path, std::string& error);

}  // namespace engine
