#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/IGamePopups.h"
#include "flow/game/IInputModeAware.h"
#include "flow/game/ILevelAnalytics.h"

class GameBoardsContainer;
class LevelController;
class ProgressionController;

namespace engine {
class Application;
class NullAudio;
class ScopedAudio;
}  // namespace engine

namespace solvane::testing {

// Everything the game tells the outside, in one timed log ("2.500 ui:GameWon"), shared by
// the recording UI and analytics and the director's events.
class GameLog {
public:
    void Add(const std::string& entry);
    // The entries without their times.
    std::vector<std::string> Entries() const;
    // The time of the first entry equal to `entry`; negative when there is none.
    double TimeOf(const std::string& entry) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<std::pair<double, std::string>> _entries;
};

// The game scene's HUD and popups, recorded. The popups' callbacks are kept for the test,
// which closes a popup by calling its callback.
class RecordingGameUI : public engine::Behaviour, public IGamePopups, public IInputModeAware {
public:
    explicit RecordingGameUI(GameLog* log) : _log(log) {}

    void Initialize(GameDirector& director) override;
    void OpenObjectivesPopup(Callback onClosed) override;
    void OpenTutorialPopup(const std::vector<TutorialMove>& tutorialMoves,
                           Callback onFinished) override;
    void OpenGameWonPopup() override { _log->Add("ui:GameWon"); }
    void OpenOutOfMovesPopup() override { _log->Add("ui:OutOfMoves"); }
    void SetInputMode(GameInputMode mode) override { lastMode = mode; }

    Callback objectivesClosed;
    Callback tutorialFinished;
    GameInputMode lastMode = GameInputMode::NotInitialized;

private:
    GameLog* _log;
};

class RecordingLevelAnalytics : public ILevelAnalytics {
public:
    explicit RecordingLevelAnalytics(GameLog* log) : _log(log) {}
    void StartLevel(const LevelAnalyticsTracker& tracker) override;
    void EndLevel(const LevelAnalyticsTracker& tracker, LevelEndReason reason) override;

private:
    GameLog* _log;
};

// A game scene built the way the game scene's root builds it: a board container and a UI
// in the scene, the scene's input manager, and a director for the next saga level with the
// progression and analytics services. The director's events, the UI's calls, the level's
// analytics and the game-over sound land in one log. The engine, its clock, its
// preferences and the catalogue are the test's.
class TestGameScene {
public:
    TestGameScene(engine::Application& app, ProgressionController& progression,
                  const LevelController& catalogue);
    ~TestGameScene();
    TestGameScene(const TestGameScene&) = delete;
    TestGameScene& operator=(const TestGameScene&) = delete;

    // A new director for the saga level after the highest won (or the level given), built
    // under the container; the one before must have been dropped.
    GameDirector& BuildNextSagaGame();
    GameDirector& BuildGame(GameInfo info);
    // The loading screen has hidden: the game opens its objectives.
    void LoadingScreenHidden() { _director->ShowObjectivesThenStart(); }
    // Closes the objectives popup (and the tutorial's, when it opens).
    void CloseStartPopups();
    // What a result popup's return home does: the director cleans up and is dropped.
    void ExitGameScene();

    // Plays with the bot to the result (false when the bot got stuck: see `why`).
    bool PlayToTheEnd(std::string& why);
    // Frames of 1/30 s for that much game time.
    void RunFor(double seconds);

    GameDirector* Director() const { return _director.get(); }
    GameBoard* Board() const;
    GameInputManager& Input() { return _input; }
    RecordingGameUI& UI() const { return *_ui; }
    GameLog& Log() { return _log; }
    // Turns the board (of this game) began, its goal and move events, and the times the
    // board last came to rest and the game-over sound played.
    int turnsStarted = 0;
    int goalChanges = 0;
    int movesChanges = 0;
    double lastSettledAt = -1;

private:
    void Wire();

    engine::Application& _app;
    ProgressionController& _progression;
    const LevelController& _catalogue;
    GameLog _log;
    std::unique_ptr<engine::ScopedAudio> _audio;
    RecordingLevelAnalytics _analytics;
    engine::GameObject* _sceneRoot = nullptr;
    GameBoardsContainer* _container = nullptr;
    RecordingGameUI* _ui = nullptr;
    GameInputManager _input;
    std::unique_ptr<GameDirector> _director;
};

}  // namespace solvane::testing
