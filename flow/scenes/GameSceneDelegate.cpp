#include "flow/scenes/GameSceneDelegate.h"

#include "board/model/GameBoardsContainer.h"

#include <utility>
#include "engine/core/Exceptions.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/ApplicationDelegate.h"
#include "flow/scenes/LoadSceneDelegate.h"
#include "foundation/logging/ErrorReporter.h"
#include "home/ProgressionController.h"

GameSceneDelegate::GameSceneDelegate(SceneContext context) : _context(context) {}

GameSceneDelegate::~GameSceneDelegate() = default;

void GameSceneDelegate::SetParts(Parts parts) {
    _parts = std::move(parts);
}

GameInputManager& GameSceneDelegate::InputManager() {
    if (!_inputManager_)
        _inputManager_ = std::make_unique<GameInputManager>();
    return *_inputManager_;
}

void GameSceneDelegate::Start() {
    if (!IsInstance())
        return;
    _hideHandle =
        LoadSceneDelegate::LoadSceneHideComplete().Add([this] { OnLoadingSceneHideComplete(); });
    _quitHandle = ApplicationDelegate::ApplicationQuitEvent().Add([this] { OnApplicationQuit(); });
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayMusicGame();
    InitGame();
}

void GameSceneDelegate::OnDestroy() {
    LoadSceneDelegate::LoadSceneHideComplete().Remove(_hideHandle);
    ApplicationDelegate::ApplicationQuitEvent().Remove(_quitHandle);
    // A game whose scene goes without an exit (the app closing) still ends
    // cleanly: nothing of it may run on afterwards.
    CleanUpGameBoardAndDirector();
    BaseSceneDelegate::OnDestroy();
}

GameInfo GameSceneDelegate::GetSagaGameInfo() const {
    return GameInfo::NextSagaGameInfo(*_context.progression, *_context.catalogue);
}

void GameSceneDelegate::InitGame() {
    GameDirector::Services services;
    services.progression = _context.progression;
    services.analytics = _context.levelAnalytics;
    _director = std::make_unique<GameDirector>(services);
    _director->SetUIManager(_parts.uiManager);
    _director->SetPopups(_parts.popups);
    InputManager().Init(_director.get());
    if (!_parts.gameBoardsContainer)
        throw engine::InvalidOperationException("The game scene has no board container");
    _director->BuildGame(GetSagaGameInfo(), *_parts.gameBoardsContainer);
}

void GameSceneDelegate::OnLoadingSceneHideComplete() {
    StartGame();
}

// The quit comes before the analytics session closes, so a game still running
// is reported as abandoned in the session it was played in.
void GameSceneDelegate::OnApplicationQuit() {
    if (_director)
        _director->LeaveWithoutResult(LevelEndReason::AppQuit);
}

void GameSceneDelegate::StartGame() {
    if (!_director)
        throw engine::Exception(NO_DIRECTOR_MESSAGE);
    _director->ShowObjectivesThenStart();
}

void GameSceneDelegate::CleanUpGameBoardAndDirector() {
    if (!_director)
        return;
    _director->CleanUp();
    if (_inputManager_)
        _inputManager_->Init(nullptr);
    _director.reset();
}

void GameSceneDelegate::ExitGameScene() {
    CleanUpGameBoardAndDirector();
    ErrorReporter::LeaveBreadcrumb("Returned Home");
    // The won popup's timer, the out-of-moves popup and the settings exit may
    // all ask: one switch home is enough, a second would stack another
    // loading scene over the first.
    if (std::exchange(_exiting, true))
        return;
    if (NavigationManager* navigation = GetNavigationManager())
        navigation->SwitchToScene(KeloScene::HomeScene, true);
}
