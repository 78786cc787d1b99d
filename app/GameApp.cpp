#include "app/GameApp.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/PlaceholderScene.h"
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
#include "engine/input/SdlPointerInput.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/DefaultDataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/SdlTextInput.h"
#include "presentation/BoardItemVisualTemplates.h"
#include "presentation/commands/BoosterEffectTemplates.h"

GameApp::GameApp(AppOptions options) : _options(std::move(options)) {}

GameApp::~GameApp() {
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

int GameApp::Run() {
    const std::filesystem::path dataFolder = PrepareDataFolder();
    SetResourceRoots();
    OpenPreferences(dataFolder);

    engine::ApplicationSettings settings;
    settings.persistentDataPath = dataFolder;
    settings.temporaryCachePath = dataFolder / "cache";
    // Offscreen runs step a manual clock by exact frames, so they repeat.
    if (_options.offscreen)
        settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    // The online clients' transport; SOLVANE_CA_FILE trusts a local test
    // service's own authority in place of the system's (verification stays on).
    engine::HttpClientSettings httpSettings;
    if (const char* caFile = std::getenv("SOLVANE_CA_FILE"))
        httpSettings.caFile = caFile;
    engine::HttpClient httpClient(app, httpSettings);
    // The game's own bounce is ease 32 of every tween.
    EaseBounceQRB::Register();
    // Board items and their visuals are built from templates by resource path.
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    RegisterBoosterEffectTemplates();

    std::optional<engine::SdlPlatform> platform;
    try {
        platform.emplace(engine::PlatformSettings{_options.offscreen, {}});
    } catch (const engine::InvalidOperationException& failure) {
        engine::Log::Error(std::string(failure.what()) + " (--offscreen runs without a display)");
        return 1;
    }
    platform->Attach(app);

    // Touches and clicks reach the scene through the main camera.
    engine::SdlPointerInput pointers;
    platform->AddInputSink(&pointers);
    // Typing reaches the text field being edited.
    engine::SdlTextInput keyboard;
    platform->AddInputSink(&keyboard);
    engine::PointerInput::Require().SetScreenToWorld(
        [](const engine::Vector2& screen) -> engine::Vector2 {
            engine::Camera* camera = engine::Camera::Main();
            if (!camera)
                return screen;
            return camera->ScreenToWorldPoint(engine::Vector3(screen)).XY();
        });

    // Sound starts after the platform, so an offscreen run gets the dummy driver.
    engine::Audio::Set(engine::SdlMixerAudio::OpenOrNull());
    const engine::EventHandle focus = app.FocusChanged().Add([](bool focused) {
        if (focused) {
            engine::Audio::Get().ResumeAll();
        } else {
            engine::Audio::Get().PauseAll();
        }
    });

    PlaceholderScene::Register();
    engine::SceneManager::LoadScene(PlaceholderScene::NAME);
    platform->Run(app, _options.frames);

    app.FocusChanged().Remove(focus);
    platform->RemoveInputSink(&keyboard);
    platform->RemoveInputSink(&pointers);

    bool ok = true;
    if (_options.screenshot)
        ok = platform->GetRenderer().SaveScreenshot(*_options.screenshot);
    engine::PlayerPrefs::Save();
    // Close the preference file and the sound device now, not at process exit.
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    engine::Audio::Set(nullptr);
    return ok ? 0 : 1;
}
