#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/boosters/IgpuLaserGunAttacker.h"
#include "board/rules/turn/BoardSfx.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameStateManager.h"
#include "foundation/text/EnumUtils.h"
#include "home/IgpuInventory.h"
#include "presentation/commands/BoosterEffectTemplates.h"
#include "tests/support/BoardFixture.h"

namespace solvane::testing {

// The recording director that also writes the game's end into the fixture's
// event log, at the moment it is declared.
class TurnRecordingDirector : public RecordingGameDirector {
public:
    explicit TurnRecordingDirector(std::function<void(const std::string&)> log)
        : _log(std::move(log)) {}

    void DoGameWon() override {
        _log("won");
        GameDirector::DoGameWon();
    }
    void DoGameLost() override {
        _log("lost");
        GameDirector::DoGameLost();
    }

private:
    std::function<void(const std::string&)> _log;
};

// A board in play with one log of what its turns do, in order and timed: the
// turn events, the board's sounds, moves spent and items cleared, and the
// director's win or loss. Sounds are written when the frame that played them
// has run. Pointers map onto the world unchanged, so At(cell) is where a
// finger on that cell's diz points.
class TurnFixture : public BoardFixture {
public:
    struct Entry {
        double time;
        std::string what;
    };

    void SetUp() override {
        BoardFixture::SetUp();
        RegisterBoosterEffectTemplates();
        audio = std::make_shared<engine::RecordingAudio>();
        for (AudioPlayer::SFX_IDs sfx :
             {AudioPlayer::SFX_IDs::DoubleTapClear, AudioPlayer::SFX_IDs::GameOver,
              AudioPlayer::SFX_IDs::Shuffle, AudioPlayer::SFX_IDs::ClawIGPU_Trigger,
              AudioPlayer::SFX_IDs::ClawIGPU_DizDestruction,
              AudioPlayer::SFX_IDs::RaygunIGPU_Trigger})
            audio->AddClip(AudioPlayer::ClipPath(sfx), 0.1f);
        scopedAudio = std::make_unique<engine::ScopedAudio>(audio);
        auto recording =
            std::make_unique<TurnRecordingDirector>([this](const std::string& e) { Record(e); });
        inputManager->Init(recording.get());
        director = std::move(recording);
        director->onCleared = [this](BoardItemType type) {
            Record("cleared " + KeloUtilities::EnumUtils::ToString(type));
        };
    }

    void TearDown() override {
        BoardFixture::TearDown();
        scopedAudio.reset();
    }

    // A board in play mode whose turns, moves and sounds are logged.
    GameBoard* MakePlayBoard(const char* rows, std::vector<GoalData> goals = {}, int moves = 20) {
        MakeBoard(rows, std::move(goals), moves);
        Turns().TurnStarted().Add([this] { Record("started"); });
        Turns().TurnComplete().Add([this](bool done, bool won, bool shuffled) {
            Record("complete " + Flag(done) + Flag(won) + Flag(shuffled));
        });
        State().MovesChanged().Add(
            [this](int moves, bool) { Record("moves " + std::to_string(moves)); });
        inventory = std::make_unique<IgpuInventory>();
        BoardInput().SetIgpuInventory(inventory.get());
        inputManager->SetCurrentInputMode(GameInputMode::PlayMode);
        return board;
    }

    GameBoardTurnPreformer& Turns() { return board->TurnPreformer(); }
    GameInputManager& Input() { return *inputManager; }
    GameBoardInputManager& BoardInput() { return *board->GetComponent<GameBoardInputManager>(); }
    GameStateManager& State() { return director->StateManager(); }
    Diz* DizAt(IntVector2 cell) { return board->GetDiz(cell); }

    // A drag through the input manager, as the davi report it while the pointer
    // is held: the first diz touched, then its neighbour entered.
    void Drag(IntVector2 from, IntVector2 to) {
        BoardInput().OnDizTouched(DizAt(from));
        BoardInput().OnDizTouched(DizAt(to));
    }

    // Real pointers (the first touch).
    engine::Vector2 At(IntVector2 cell) const { return board->IndicesToWorldPosition(cell); }
    engine::PointerInput& Pointers() {
        auto& pointers = engine::PointerInput::Require();
        pointers.SetMultiTouchEnabled(false);
        return pointers;
    }
    void PointerDown(IntVector2 cell) {
        Pointers().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, At(cell));
        Frame();
    }
    void PointerMove(IntVector2 cell) {
        Pointers().QueueMove(engine::PointerInput::FIRST_TOUCH_ID, At(cell));
        Frame();
    }
    void PointerUp(IntVector2 cell) {
        Pointers().QueueUp(engine::PointerInput::FIRST_TOUCH_ID, At(cell));
        Frame();
    }

    // One frame, then the sounds it played.
    void Frame() {
        Step();
        const std::vector<std::string> played = audio->PlayedClips();
        for (std::size_t i = _soundsLogged; i < played.size(); ++i)
            Record("sfx " + played[i].substr(played[i].rfind('/') + 1));
        _soundsLogged = played.size();
    }
    // Frames until `seconds` of game time have passed.
    void RunFor(double seconds) {
        const double end = engine::Time::ElapsedTimeAsDouble() + seconds;
        while (engine::Time::ElapsedTimeAsDouble() < end - 1e-9)
            Frame();
    }

    void Record(const std::string& what) {
        events.push_back({engine::Time::ElapsedTimeAsDouble(), what});
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const Entry& entry : events)
            names.push_back(entry.what);
        return names;
    }
    // The logged entries that start with the prefix, in order.
    std::vector<std::string> EventsStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const Entry& entry : events)
            if (entry.what.rfind(prefix, 0) == 0)
                names.push_back(entry.what);
        return names;
    }
    // Turns begun before the board first shuffled (all of them without a
    // shuffle): what a board whose refill happened to leave no move adds later
    // is not the turn under test.
    std::size_t TurnsBeforeAShuffle() const {
        std::size_t turns = 0;
        for (const Entry& entry : events) {
            if (entry.what == "sfx Shuffle")
                break;
            turns += entry.what == "started" ? 1 : 0;
        }
        return turns;
    }
    // When the n-th entry of that name was logged; -1 when it was not.
    double TimeOf(const std::string& what, int occurrence = 0) const {
        for (const Entry& entry : events)
            if (entry.what == what && occurrence-- == 0)
                return entry.time;
        return -1.0;
    }
    // The index in the log of the first entry of that name; -1 when none.
    int IndexOf(const std::string& what) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].what == what)
                return static_cast<int>(i);
        return -1;
    }

    static std::string Flag(bool value) { return value ? "1" : "0"; }

    engine::ScopedPrefsStore prefs;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scopedAudio;
    std::unique_ptr<IgpuInventory> inventory;
    std::vector<Entry> events;

private:
    std::size_t _soundsLogged = 0;
};

// Swapping (2,0) with (3,0) lines up three reds in the bottom row, and nothing
// else matches before or after. The turn leaves column 3 standing, and with it
// a move (its (3,3) swapped with (3,4) lines up three yellows), so the board
// never needs a shuffle after it.
inline constexpr const char* RED_ROW_BOARD =
    "G B P Y\n"
    "B Y G P\n"
    "Y P B Y\n"
    "P G Y Y\n"
    "R R G R";

// One frame of slack for the polled waits, and a little for float sums.
inline constexpr double FRAME_SLACK = 1.0 / 60.0 + 1e-3;

}  // namespace solvane::testing
