#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct ParsedAppOptions;

// The command line of the solvane executable.
struct AppOptions {
    static constexpr const char* USAGE =
        "usage: solvane [--data-dir DIR] [--offscreen] [--frames N] [--screenshot PATH]\n"
        "               [--analytics-demo]\n"
        "  --data-dir DIR     keep the preferences and files in DIR (default: the per-user "
        "data folder)\n"
        "  --offscreen        no window: draw offscreen, with the dummy audio driver\n"
        "  --frames N         stop after N frames (N >= 1)\n"
        "  --screenshot PATH  save the last frame as a PNG file\n"
        "  --analytics-demo   open the analytics demo scene in place of the game\n";

    std::optional<std::filesystem::path> dataDir;
    bool offscreen = false;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> screenshot;
    bool help = false;
    // A developer tool: the scene that drives the analytics client by hand.
    bool analyticsDemo = false;

    // The scene the app opens first.
    const char* FirstSceneName() const;

    static ParsedAppOptions Parse(int argc, const char* const* argv);
};

struct ParsedAppOptions {
    std::optional<AppOptions> options;  // none when the line is malformed
    std::string error;
};
