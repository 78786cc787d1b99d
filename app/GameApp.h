#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "engine/core/Event.h"
#include "engine/input/SdlPointerInput.h"
#include "engine/ui/SdlTextInput.h"
#include "flow/scenes/SceneContext.h"

class GameApplicationServices;
class IgpuInventory;
class ProgressionController;

namespace engine {
class Application;
class HttpClient;
class SdlPlatform;
}  // namespace engine

// Sets the game up from its command line and runs it: the data folder and
// the preference store in it, the resource roots, the engine, the window (or
// the offscreen renderer), the level catalogue and the saga progression, the
// scenes and the frame loop, which starts in the init scene.
//
// Open and Close let a test drive the whole game frame by frame in between.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until the player quits or the frame count is reached; returns the
    // process exit code (0, or 1 when the window or the screenshot failed).
    int Run();

    // Everything up to the first frame; false (with the reason logged) when no
    // window can be made.
    bool Open();
    // Saves, then closes the preference file, the sound device and the engine.
    void Close();

    engine::Application& App() const { return *_app; }
    engine::SdlPlatform& Platform() const { return *_platform; }
    const SceneContext& Context() const { return _context; }

private:
    std::filesystem::path PrepareDataFolder() const;
    static void SetResourceRoots();
    static void OpenPreferences(const std::filesystem::path& dataFolder);
    void ConnectInput();
    void OpenContent();

    AppOptions _options;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::HttpClient> _http;
    std::shared_ptr<GameApplicationServices> _services;
    std::unique_ptr<engine::SdlPlatform> _platform;
    engine::SdlPointerInput _pointers;
    engine::SdlTextInput _keyboard;
    engine::EventHandle _focus = 0;
    std::unique_ptr<ProgressionController> _progression;
    std::unique_ptr<IgpuInventory> _inventory;
    SceneContext _context;
    bool _open = false;
};
