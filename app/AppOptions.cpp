/*
 * Turns the command line into an AppOptions, or into an error text at the first argument it can't
 * accept, and picks the scene the app opens first. A result holds either options or an error, so
 * nothing parsed before a bad argument reaches the caller.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <string_view>

#include "analytics/game/demo/VexloDemoSceneBuilder.h"
#include "flow/scenes/NavigationManager.h"

namespace {

// from_chars stops at the first character that doesn't fit, so the end check turns down "12x";
// "0", "-3", an empty text and a number too large for long long give none as well.
std::optional<long long> PositiveCount(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

}  // namespace

ParsedAppOptions AppOptions::Parse(int argc, const char* const* argv) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool takesValue =
            flag == "--data-dir" || flag == "--frames" || flag == "--screenshot";
        // Checked before the branches below step i forward, so argv[++i] stays inside the array.
        if (takesValue && (i + 1 >= argc || std::string_view(argv[i + 1]).empty()))
            return {std::nullopt, std::string(flag) + " needs a value"};
        if (flag == "--data-dir") {
            options.dataDir = argv[++i];
        } else if (flag == "--screenshot") {
            options.screenshot = argv[++i];
        } else if (flag == "--frames") {
            options.frames = PositiveCount(argv[++i]);
            if (!options.frames)
                return {std::nullopt, "--frames needs a whole number of at least 1"};
        } else if (flag == "--offscreen") {
            options.offscreen = true;
        } else if (flag == "--analytics-demo") {
            options.analyticsDemo = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else {
            return {std::nullopt, "unknown argument: " + std::string(flag)};
        }
    }
    return {options, {}};
}

const char* AppOptions::FirstSceneName() const {
    return analyticsDemo ? VexloDemoSceneBuilder::SCENE_NAME : NavigationManager::INIT_SCENE_NAME;
}
