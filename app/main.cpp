// The Solvane executable: sets up the engine and runs the frame loop.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

struct Options {
    std::optional<std::string> dataDir;
    std::optional<long long> frames;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--data-dir") {
            options.dataDir = next();
            if (!options.dataDir)
                return std::nullopt;
        } else if (arg == "--frames") {
            std::optional<std::string> value = next();
            if (!value)
                return std::nullopt;
            try {
                options.frames = std::stoll(*value);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: solvane [--data-dir DIR] [--frames N]\n";
        return 2;
    }

    engine::ApplicationSettings settings;
    if (options->dataDir)
        settings.persistentDataPath = *options->dataDir;
    engine::Application app(settings);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !app.QuitRequested(); ++frame) {
        if (options->frames && frame >= *options->frames)
            break;
        const auto frameStart = Clock::now();
        const double delta = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        app.RunFrame(delta);
        const auto budget = std::chrono::duration<double>(1.0 / std::max(1, app.TargetFrameRate()));
        std::this_thread::sleep_until(frameStart +
                                      std::chrono::duration_cast<Clock::duration>(budget));
    }
    return 0;
}
