#pragma once

#include <filesystem>

#include "app/AppOptions.h"

// Sets the game up from its command line and runs it: the data folder and
// the preference store in it, the resource roots, the engine, the window (or
// the offscreen renderer), the first scene and the frame loop.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until the player quits or the frame count is reached; returns the
    // process exit code (0, or 1 when the window or the screenshot failed).
    int Run();

private:
    std::filesystem::path PrepareDataFolder() const;
    static void SetResourceRoots();
    static void OpenPreferences(const std::filesystem::path& dataFolder);

    AppOptions _options;
};
