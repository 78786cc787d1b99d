/*
 * Starts a game whose level carries tutorial steps and swaps the strategies that present them for
 * ones that write to a log. StartWithSteps builds the level, wires the director to board and UI,
 * starts the game and runs a single frame. After that the test moves time with StepFor and
 * finishes a step by calling End on its recorded strategy. Strategies and fixture share one log,
 * so its order is the order of the window's calls.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/level/TutorialLevelData.h"
#include "board/level/TutorialMove.h"
#include "flow/game/GameInputManager.h"
#include "flow/tutorial/DialogueWindow.h"
#include "flow/tutorial/GameTutorialPopup.h"
#include "flow/tutorial/TutorialConfig.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"
#include "tests/flow/hud/HudFixture.h"
#include "tests/support/AsciiBoard.h"

namespace solvane::testing {

// A step's strategy that logs what the window asks of it ("init first", "enter first")
// and ends its step only when the test says so, the way every strategy ends one.
class RecordingStrategy : public TutorialPresentationStrategy {
public:
    // The log is borrowed and must outlive the strategy.
    explicit RecordingStrategy(std::vector<std::string>* log) : _log(log) {}

    // Has to run before the other methods, which use the window and name stored here. The speech
    // text is the step's name in the log, so steps of one test need different texts to be told
    // apart.
    void Init(ITutorialDialogue& dialogueWindow, const TutorialMove& move) override {
        TutorialPresentationStrategy::Init(dialogueWindow, move);
        _window = &dialogueWindow;
        _name = move.speechText;
        _log->push_back("init " + _name);
    }
    // Switches the real input mode besides logging, so a test can check the result through Mode().
    void EnterTutorialStepInputMode() override {
        _log->push_back("enter " + _name);
        SetMode(GameInputMode::TutorialMode);
    }
    void ExitTutorialStepInputMode() override {
        _log->push_back("exit " + _name);
        SetMode(GameInputMode::LockedMode);
    }
    void AnimateExtrasIn() override {
        _log->push_back("extras " + _name);
        _window->AnimateOverlayIn();
    }
    void PrepareForExit() override { _log->push_back("armed " + _name); }

    // Gives up the step's input mode first, so input is already locked while the window and
    // overlay animate out. Exit comes last, after both animations have been asked for.
    void End() {
        ExitTutorialStepInputMode();
        _window->AnimateWindowOut();
        _window->AnimateOverlayOut();
        _window->Exit();
    }
    ITutorialDialogue* Window() const { return _window; }

private:
    // Leaves the mode alone when the director has no input manager.
    void SetMode(GameInputMode mode) {
        if (GameInputManager* input = _window->Director().InputManager())
            input->SetCurrentInputMode(mode);
    }

    std::vector<std::string>* _log;
    ITutorialDialogue* _window = nullptr;
    std::string _name;
};

// A level with a tutorial over a small board, with the real HUD, popup queue and
// dialogue window; the steps' strategies are RecordingStrategy unless a test asks for
// the window's own table.
class TutorialFixture : public HudFixture {
protected:
    // Each row is the one above shifted left by one, so no two neighbours along a row or column
    // share a colour and the board starts without a match.
    static constexpr const char* ROWS = "R G B Y\nG B Y R\nB Y R G\nY R G B";
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        HudFixture::SetUp();
        TutorialConfig::ForgetCachedInstance();
    }
    void TearDown() override {
        TutorialConfig::ForgetCachedInstance();
        HudFixture::TearDown();
    }

    static TutorialMove MakeStep(
        const std::string& text,
        TutorialMove::DialoguePlacement placement = TutorialMove::DialoguePlacement::TopOfScreen,
        TutorialMove::HighlightCategory category = TutorialMove::HighlightCategory::Nothing) {
        TutorialMove move;
        move.speechText = text;
        move.placement = placement;
        move.highlightCategory = category;
        return move;
    }

    // The game of the level with these steps, its HUD, and the director's start: the
    // popup is queued and shows in the next frame.
    void StartWithSteps(const std::vector<TutorialMove>& steps, bool recordStrategies = true) {
        LevelData level = AsciiBoard::Parse(ROWS);
        level.SetGoals({GoalData::ViaColor(3, DizColor::Red)});
        level.SetMoves(20);
        TutorialLevelData tutorial;
        tutorial.tutorialMoves = steps;
        level.SetTutorialData(tutorial);
        director->InitializeWithGameInfo(
            GameInfo("ascii", std::make_shared<const LevelData>(level), 1, 1));
        board = AsciiBoard::Build(level, director.get());
        director->SetGameBoardInstance(board);
        MakeHud();
        director->SetUIManager(ui);
        director->SetPopups(ui);
        // Subscribed before StartGame, so a start announced during that call is counted too.
        director->GameStartedPlaying().Add([this] { ++playStarts; });
        if (recordStrategies) {
            // Set before the game starts, because the popup shows in the frame stepped below and
            // its steps must already get recording strategies.
            ui->SetTutorialStrategyFactory([this](TutorialMove::HighlightCategory) {
                auto strategy = std::make_unique<RecordingStrategy>(&log);
                // Ownership leaves with the return value. The pointer kept here is for the test to
                // call and is valid only while the strategy's owner keeps it alive.
                strategies.push_back(strategy.get());
                return strategy;
            });
        }
        director->StartGame();
        StepFor(FRAME);
    }

    void StepFor(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.5 s gives 30 frames, and a quotient just
        // below 30 does not lose one. Less than half a frame steps nothing.
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        for (int i = 0; i < frames; ++i)
            HudFixture::Step(FRAME);
    }

    // Null unless the element now showing in the queue is the tutorial popup, so Window() passes a
    // null on as well.
    GameTutorialPopup* Popup() const {
        GameTutorialPopup* popup = nullptr;
        ui->BlockerQueue().TryGetShowingElementOfType(popup);
        return popup;
    }
    DialogueWindow* Window() const {
        GameTutorialPopup* popup = Popup();
        return popup ? popup->Window() : nullptr;
    }
    GameInputMode Mode() const { return inputManager->CurrentInputMode(); }
    // Adds up the plays of the window's whole set of sounds, so the count does not depend on which
    // one was picked.
    std::size_t Squeaks() const {
        std::size_t count = 0;
        for (AudioPlayer::SFX_IDs id : DialogueWindow::DroidSqueeks())
            count += Played(AudioPlayer::NameOf(id));
        return count;
    }
    // Matches a whole entry, such as "init first", not a part of one.
    bool Has(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    std::vector<std::string> log;
    std::vector<RecordingStrategy*> strategies;
    int playStarts = 0;
};

}  // namespace solvane::testing
