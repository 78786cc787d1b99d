#include "app/GameApp.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "analytics/game/GameAnalyticsSetup.h"
#include "app/GameApplicationServices.h"
#include "app/SolvaneScenes.h"
#include "board/model/BoardItemTemplates.h"
#include "commands/effects/EaseBounceQRB.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/DefaultDataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/Camera.h"
#include "flow/game/LevelController.h"
#include "flow/hud/HudTemplates.h"
#include "flow/scenes/ApplicationDelegate.h"
#include "flow/scenes/NavigationManager.h"
#include "home/IgpuInventory.h"
#include "home/ProgressionController.h"
#include "presentation/BoardItemVisualTemplates.h"
#include "presentation/commands/BoosterEffectTemplates.h"

GameApp::GameApp(AppOptions options) : _options(std::move(options)) {}

GameApp::~GameApp() {
    Close();
    SDL_Quit();
}

std::filesystem::path GameApp::PrepareDataFolder() const {
    if (!_options.dataDir)
        return engine::DefaultDataFolder();
    std::string error;
    if (!engine::CreatePrivateDirectories(*_options.dataDir, error))
        engine::Log::Error("Data folder " + _options.dataDir->string() + ": " + error);
    return *_options.dataDir;
}

void GameApp::SetResourceRoots() {
    // The generated assets, then $SOLVANE_RESOURCES (tests and tools), then the
    // assets beside the executable (the build links them there), then the
    // working folder.
    std::vector<std::filesystem::path> roots;
    if (auto generated = engine::Resources::GeneratedRoot())
        roots.push_back(*generated);
    if (const char* fromEnvironment = std::getenv("SOLVANE_RESOURCES"))
        roots.emplace_back(fromEnvironment);
    if (char* base = SDL_GetBasePath()) {
        roots.push_back(std::filesystem::path(base) / "assets" / "Resources");
        SDL_free(base);
    }
    roots.emplace_back("assets/Resources");
    engine::Resources::SetRoots(std::move(roots));
}

void GameApp::OpenPreferences(const std::filesystem::path& dataFolder) {
    auto opened = engine::SqlitePrefsStore::Open(dataFolder / engine::SqlitePrefsStore::FILE_NAME);
    engine::PlayerPrefs::SetStore(std::shared_ptr<engine::IPrefsStore>(std::move(opened.store)));
}

void GameApp::ConnectInput() {
    // Touches and clicks reach the scene through the main camera.
    _platform->AddInputSink(&_pointers);
    // Typing reaches the text field being edited.
    _platform->AddInputSink(&_keyboard);
    engine::PointerInput::Require().SetScreenToWorld(
        [](const engine::Vector2& screen) -> engine::Vector2 {
            engine::Camera* camera = engine::Camera::Main();
            if (!camera)
                return screen;
            return camera->ScreenToWorldPoint(engine::Vector3(screen)).XY();
        });
}

void GameApp::OpenContent() {
    // The game's own bounce is ease 32 of every tween.
    EaseBounceQRB::Register();
    // Board items and their visuals are built from templates by resource path.
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    RegisterBoosterEffectTemplates();
    // The game screen's HUD and popups.
    HudTemplates::Register();
    // One catalogue and one progression for the whole run; every scene is given them.
    _context.catalogue = &LevelController::Instance();
    _progression = std::make_unique<ProgressionController>(*_context.catalogue);
    _context.progression = _progression.get();
    _inventory = std::make_unique<IgpuInventory>();
    _context.inventory = _inventory.get();
    _context.levelAnalytics = &KeloAnalytics::GameAnalyticsSetup::LevelReports();
    SolvaneScenes::Register(_context);
}

bool GameApp::Open() {
    const std::filesystem::path dataFolder = PrepareDataFolder();
    SetResourceRoots();
    OpenPreferences(dataFolder);

    engine::ApplicationSettings settings;
    settings.persistentDataPath = dataFolder;
    settings.temporaryCachePath = dataFolder / "cache";
    // Offscreen runs step a manual clock by exact frames, so they repeat.
    if (_options.offscreen)
        settings.clock = std::make_shared<engine::ManualClock>();
    _app = std::make_unique<engine::Application>(settings);
    _open = true;
    // The online clients' transport; SOLVANE_CA_FILE trusts a local test
    // service's own authority in place of the system's (verification stays on).
    engine::HttpClientSettings httpSettings;
    if (const char* caFile = std::getenv("SOLVANE_CA_FILE"))
        httpSettings.caFile = caFile;
    _http = std::make_unique<engine::HttpClient>(*_app, httpSettings);
    try {
        _platform =
            std::make_unique<engine::SdlPlatform>(engine::PlatformSettings{_options.offscreen, {}});
    } catch (const engine::InvalidOperationException& failure) {
        engine::Log::Error(std::string(failure.what()) + " (--offscreen runs without a display)");
        return false;
    }
    _platform->Attach(*_app);
    ConnectInput();

    // Sound starts after the platform, so an offscreen run gets the dummy driver.
    engine::Audio::Set(engine::SdlMixerAudio::OpenOrNull());
    _focus = _app->FocusChanged().Add([](bool focused) {
        if (focused) {
            engine::Audio::Get().ResumeAll();
        } else {
            engine::Audio::Get().PauseAll();
        }
    });

    OpenContent();
    // Attribution and analytics start with the application delegate in the
    // init scene, in this data folder.
    _services = std::make_shared<GameApplicationServices>(dataFolder);
    ApplicationDelegate::UseServices(_services);
    engine::SceneManager::LoadScene(_options.FirstSceneName());
    return true;
}

void GameApp::Close() {
    if (!_open)
        return;
    _open = false;
    if (_platform) {
        _platform->RemoveInputSink(&_keyboard);
        _platform->RemoveInputSink(&_pointers);
    }
    if (_app)
        _app->FocusChanged().Remove(_focus);
    engine::PlayerPrefs::Save();
    // The analytics client lives on the engine's objects and the preference
    // store; the crash reporter writes into this app's data folder.
    if (_services)
        _services->Stop();
    _services.reset();
    // The window, then the engine and its scenes, then what they used: the
    // progression, the preference file and the sound device close now, not at
    // process exit.
    _platform.reset();
    _http.reset();
    _app.reset();
    _progression.reset();
    _inventory.reset();
    _context = SceneContext{};
    LevelController::ForgetCachedInstance();
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    engine::Audio::Set(nullptr);
}

int GameApp::Run() {
    if (!Open()) {
        Close();
        return 1;
    }
    _platform->Run(*_app, _options.frames);
    bool ok = true;
    if (_options.screenshot)
        ok = _platform->GetRenderer().SaveScreenshot(*_options.screenshot);
    Close();
    return ok ? 0 : 1;
}
