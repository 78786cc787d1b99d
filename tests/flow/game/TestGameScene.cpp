/*
 * Builds and drives a complete game scene for tests without a real UI, sound output or analytics
 * service. Each game gets a new director, which is connected to the scene's board container,
 * recording UI and input manager; what happens then is written to one time-stamped log. Start
 * popups do not close by themselves: their callbacks are kept until the test calls
 * CloseStartPopups. Time moves only when the application is stepped, one frame at a time, in
 * RunFor, and PlayToTheEnd alternates such frames with moves chosen by a bot.
 */
#include "tests/flow/game/TestGameScene.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardsContainer.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/effects/EaseBounceQRB.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/game/LevelController.h"
#include "foundation/text/EnumUtils.h"
#include "home/ProgressionController.h"
#include "presentation/BoardItemVisualTemplates.h"
#include "presentation/commands/BoosterEffectTemplates.h"
#include "tests/support/BotPlayer.h"

namespace solvane::testing {

namespace {

// Uses the bot's own frame length, so scene and bot agree on how much time a step takes.
constexpr double FRAME = BotPlayer::FRAME_SECONDS;

}  // namespace

// --- GameLog -------------------------------------------------------------------------

void GameLog::Add(const std::string& entry) {
    // Stamped with engine time rather than the real clock, so the times depend on the frames
    // stepped and not on the speed of the machine.
    _entries.emplace_back(engine::Time::ElapsedTimeAsDouble(), entry);
}

// Leaves out the times, so a test can compare the plain sequence of events.
std::vector<std::string> GameLog::Entries() const {
    std::vector<std::string> entries;
    for (const auto& [time, entry] : _entries)
        entries.push_back(entry);
    return entries;
}

// Gives the time of the first entry with exactly this text, even if it was logged again later. The
// -1 for an unknown entry cannot be mistaken for a moment in the game, as that time does not go
// below zero.
double GameLog::TimeOf(const std::string& entry) const {
    for (const auto& [time, text] : _entries)
        if (text == entry)
            return time;
    return -1;
}

// --- Recording UI and analytics -----------------------------------------------------------

void RecordingGameUI::Initialize(GameDirector& director) {
    // Reads moves and goals straight from the director, so the logged line also shows that the
    // game state is ready by the time the UI is initialised.
    const GameStateManager& state = director.StateManager();
    _log->Add("ui:Initialize " + director.OriginalGameInfo().LevelId() + " moves " +
              std::to_string(state.Moves()) + " goals " +
              std::to_string(state.GetGoalProgress().size()));
}

void RecordingGameUI::OpenObjectivesPopup(Callback onClosed) {
    _log->Add("ui:Objectives");
    // The callback is stored and not called, which holds the game at this popup until the test
    // decides to close it.
    objectivesClosed = std::move(onClosed);
}

void RecordingGameUI::OpenTutorialPopup(const std::vector<TutorialMove>& tutorialMoves,
                                        Callback onFinished) {
    _log->Add("ui:Tutorial steps " + std::to_string(tutorialMoves.size()));
    // Kept back like the objectives callback; only the number of steps is logged.
    tutorialFinished = std::move(onFinished);
}

void RecordingLevelAnalytics::StartLevel(const LevelAnalyticsTracker& tracker) {
    _log->Add("analytics:StartLevel " + tracker.LevelId());
}

void RecordingLevelAnalytics::EndLevel(const LevelAnalyticsTracker& tracker,
                                       LevelEndReason reason) {
    // The numeric value of the reason picks the name, so this list must follow the order of
    // LevelEndReason and grow with it.
    const char* names[] = {"Win", "OutOfMoves", "ExitToMenu", "AppQuit"};
    _log->Add("analytics:EndLevel " + tracker.LevelId() + " " + names[static_cast<int>(reason)]);
}

// --- TestGameScene ---------------------------------------------------------------------

TestGameScene::TestGameScene(engine::Application& app, ProgressionController& progression,
                             const LevelController& catalogue)
    : _app(app), _progression(progression), _catalogue(catalogue), _analytics(&_log) {
    // What the game app sets up before any game: the game's own ease, the templates, and a
    // sound output that knows the board's sounds.
    EaseBounceQRB::Register();
    // The templates are registered before any game is built, because building a board creates
    // items from them.
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    RegisterBoosterEffectTemplates();
    auto audio = std::make_shared<engine::RecordingAudio>();
    // A clip is added for each sound the game can ask for, so that PlayCount can later be queried
    // by clip path.
    for (AudioPlayer::SFX_IDs sfx : AudioPlayer::AllSfxIds())
        audio->AddClip(AudioPlayer::ClipPath(sfx));
    _audio = std::make_unique<engine::ScopedAudio>(audio);

    // The board container and the UI hang under one root, and both belong to the scene rather than
    // to a single game, so several games can be built one after another in it.
    _sceneRoot = engine::GameObject::Create("GameSceneRoot");
    engine::GameObject* containerObject = engine::GameObject::Create("GameBoardsContainer");
    containerObject->GetTransform()->SetParent(_sceneRoot->GetTransform(), false);
    _container = containerObject->AddComponent<GameBoardsContainer>();
    engine::GameObject* uiObject = engine::GameObject::Create("GameSceneUIManager");
    uiObject->GetTransform()->SetParent(_sceneRoot->GetTransform(), false);
    _ui = uiObject->AddComponent<RecordingGameUI>(&_log);
}

TestGameScene::~TestGameScene() {
    // The director goes before the sound output, so whatever it does while being torn down still
    // finds the recording output in place.
    _director.reset();
    _audio.reset();
}

GameDirector& TestGameScene::BuildNextSagaGame() {
    return BuildGame(GameInfo::NextSagaGameInfo(_progression, _catalogue));
}

GameDirector& TestGameScene::BuildGame(GameInfo info) {
    // The counters start from zero for each game, and -1 means the board has not been seen at rest
    // yet. The log is not cleared, so it runs on across games.
    turnsStarted = goalChanges = movesChanges = 0;
    lastSettledAt = -1;
    // The new director is constructed before the assignment destroys the previous one, so for a
    // moment both exist.
    _director = std::make_unique<GameDirector>(GameDirector::Services{&_progression, &_analytics});
    // One recording component plays both parts, UI manager and popups. Both are set, and the input
    // manager is bound, before the build, because the build already calls on them.
    _director->SetUIManager(_ui);
    _director->SetPopups(_ui);
    _input.Init(_director.get());
    _director->BuildGame(std::move(info), *_container);
    // Comes after the build because it subscribes to the state manager and the board, which belong
    // to the built game. Events raised during the build are therefore not counted.
    Wire();
    return *_director;
}

// Has to run again for every game, since the subscriptions are made on that game's own director,
// state and board.
void TestGameScene::Wire() {
    GameDirector& director = *_director;
    director.GameStartedPlaying().Add([this] { _log.Add("GameStartedPlaying"); });
    director.GameEnded().Add(
        [this](bool didWin) { _log.Add(didWin ? "GameEnded(won)" : "GameEnded(lost)"); });
    director.StateManager().GoalChanged().Add(
        [this](const GoalProgress::GoalProgressState&, bool) { ++goalChanges; });
    director.StateManager().MovesChanged().Add([this](int, bool) { ++movesChanges; });
    Board()->TurnPreformer().TurnStarted().Add([this] { ++turnsStarted; });
}

void TestGameScene::CloseStartPopups() {
    // The stored callback is taken out before it is called, so it runs once and a popup opened
    // from inside it can store a new one. Objectives come first: if closing them opens the
    // tutorial, the check below finds it and finishes it in the same call.
    if (auto closed = std::exchange(_ui->objectivesClosed, {}))
        closed();
    if (auto finished = std::exchange(_ui->tutorialFinished, {}))
        finished();
}

void TestGameScene::ExitGameScene() {
    // Without a director this does nothing, so leaving the scene twice is harmless. The clean-up
    // runs before the director is released.
    if (_director)
        _director->CleanUp();
    _director.reset();
}

GameBoard* TestGameScene::Board() const {
    // Null before the first game and after the scene was left, which is why RunFor checks it on
    // every frame.
    return _director ? _director->Board() : nullptr;
}

void TestGameScene::RunFor(double seconds) {
    const double end = engine::Time::ElapsedTimeAsDouble() + seconds;
    // The cast relies on the recording output installed by the constructor; a test that puts
    // another kind of output in its place must not call this.
    auto& audio = static_cast<engine::RecordingAudio&>(engine::Audio::Get());
    const std::string gameOver = AudioPlayer::ClipPath(AudioPlayer::SFX_IDs::GameOver);
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise add
    // one frame too many.
    while (engine::Time::ElapsedTimeAsDouble() < end - 1e-9) {
        // The sound leaves no event of its own, so its play count is compared before and after the
        // frame. That dates the log entry to the frame in which it was played.
        const std::size_t played = audio.PlayCount(gameOver);
        _app.Step(FRAME);
        if (audio.PlayCount(gameOver) != played)
            _log.Add("sfx:GameOver");
        const GameBoard* board = Board();
        // Keeps the time of the first frame of the current rest: later still frames do not move
        // it, and any animation sets it back to -1. If the board stops at 2.0 and nothing moves
        // until 5.0, the value stays 2.0.
        if (board && lastSettledAt < 0 && !board->HasAnimatingDavi())
            lastSettledAt = engine::Time::ElapsedTimeAsDouble();
        if (board && board->HasAnimatingDavi())
            lastSettledAt = -1;
    }
}

// Returns true once the game is no longer running, whether it was won or lost. On false, the
// reason is written to the argument, which is otherwise left alone.
bool TestGameScene::PlayToTheEnd(std::string& why) {
    BotPlayer bot(_app, *Board(), *_director);
    std::optional<int> movesBefore;
    while (_director->IsRunningGame()) {
        // The deadline is set anew for each move, so it limits how long one turn may take to
        // settle and not the length of the game.
        const double deadline =
            engine::Time::ElapsedTimeAsDouble() + BotPlayer::SETTLE_TIMEOUT_SECONDS;
        while (_director->IsRunningGame() && !bot.CanPlay()) {
            if (engine::Time::ElapsedTimeAsDouble() > deadline) {
                why = "the board never settled";
                return false;
            }
            RunFor(FRAME);
        }
        // The last move can end the game while its effects play out, and then there is no further
        // move to choose.
        if (!_director->IsRunningGame())
            break;
        // A move the board offered but would not play: trying it again would never end.
        const int moves = _director->StateManager().Moves();
        // An empty optional is not equal to any number, so the first turn passes. From then on an
        // unchanged count means the previous move was not spent.
        if (movesBefore == moves) {
            why = "a move was refused";
            return false;
        }
        movesBefore = moves;
        const std::optional<BoardItemPotentialMatch> move = bot.ChooseMove();
        if (!move) {
            why = "the game is on but the board offers no move";
            return false;
        }
        bot.PlayMove(*move);
        // One frame is run right after the move, so the board can take it up before the loop asks
        // again whether the bot can play.
        RunFor(FRAME);
    }
    return true;
}

}  // namespace solvane::testing
