#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "flow/game/ComponentInterfaceRef.h"
#include "flow/game/GameInfo.h"
#include "flow/game/IGamePopups.h"
#include "flow/game/InputModeAwareRef.h"
#include "flow/scenes/BaseSceneDelegate.h"
#include "flow/scenes/SceneContext.h"

class GameBoardsContainer;
class GameDirector;
class GameInputManager;

// The root of the game scene: before the first frame it builds the game of
// the next saga level behind the loading screen, starts it (objectives first)
// once the loading screen has hidden, and returns home when the game is over.
// Presentation, HUD and popups reach the running game through Instance().
class GameSceneDelegate : public BaseSceneDelegate<GameSceneDelegate> {
public:
    static constexpr const char* NO_DIRECTOR_MESSAGE =
        "You have to call InitGame() before StartGame(), my friend!";

    struct Parts {
        GameBoardsContainer* gameBoardsContainer = nullptr;
        // The scene's UI manager as the director sees it: input modes, and the HUD and popups.
        InputModeAwareRef uiManager;
        ComponentInterfaceRef<IGamePopups> popups;
    };

    explicit GameSceneDelegate(SceneContext context);
    ~GameSceneDelegate() override;

    void SetParts(Parts parts);

    // Null before the game is built and after the exit.
    GameDirector* Director() const { return _director.get(); }
    // Made on first use, kept for the scene's life.
    GameInputManager& InputManager();

    void InitGame();
    // The objectives, then the game; engine::Exception without a built game.
    void StartGame();
    // Cleans the game up and switches home through the loading screen. Once
    // the switch is under way a further call only leaves its breadcrumb.
    void ExitGameScene();
    void CleanUpGameBoardAndDirector();
    GameInfo GetSagaGameInfo() const;

    bool IsExiting() const { return _exiting; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadingSceneHideComplete();
    void OnApplicationQuit();

    SceneContext _context;
    Parts _parts;
    std::unique_ptr<GameDirector> _director;
    std::unique_ptr<GameInputManager> _inputManager_;
    engine::EventHandle _hideHandle = 0;
    engine::EventHandle _quitHandle = 0;
    bool _exiting = false;
};
