/*
 * Follows numbers from the game state to what the HUD shows: the moves count with its low-moves
 * alert, and the goal row with its countdowns and check marks. Most tests call Play to build a
 * board and a HUD, change the game through the director or its state, and then read the displays
 * and count the sounds played. Time moves only through Step, so the alert's colour can be checked
 * at chosen points of its cycle. Goal progress and the number on a goal's display are separate,
 * because a flying item counts for the game before it lands on the display.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/hud/SimpleCounter.h"
#include "tests/flow/game/FlowTestSupport.h"
#include "tests/flow/hud/HudFixture.h"

namespace {

using engine::Color;
using T = BoardItemType;
using C = DizColor;

// In seconds; twelve such frames make up one alert cycle of 1.2 s.
constexpr double FRAME = 0.1;

class HudTest : public solvane::testing::HudFixture {
protected:
    // Builds a new board and a new HUD on each call and points `ui` at the new one without
    // destroying the one before. Tests that call it in a loop destroy the HUD themselves at the
    // end of each pass.
    void Play(int moves, std::vector<GoalData> goals = {GoalData::ViaColor(10, C::Red)}) {
        MakeBoard("R G\nG R", std::move(goals), moves);
        MakeHud();
    }
    // Asked of the director each time, so it gives the new state after the director has replaced
    // it.
    GameStateManager& State() const { return director->StateManager(); }
    Color MovesColor() const { return Moves().MovesCountdownText()->GetColor(); }

    static void ExpectColor(const Color& actual, const Color& expected, const char* what,
                            float tolerance = 1e-3f) {
        EXPECT_TRUE(Color::ApproximatelyEqual(actual, expected, tolerance))
            << what << ": got " << actual.ToHexRGBA() << ", want " << expected.ToHexRGBA();
    }
};

TEST_F(HudTest, TheMovesAlertStartsAtFiveMovesWithOneSoundPerAlert) {
    struct Case {
        const char* name;
        int startMoves;
        int movesSpent;
        bool alert;
        std::size_t sounds;
    };
    // In the last case the count runs 6, 5, 4, 3, 2: the alert begins at 5, and the three moves
    // after that must not sound again.
    const Case cases[] = {
        {"five moves alert as soon as the display tracks the game", 5, 0, true, 1},
        {"six moves show no alert", 6, 0, false, 0},
        {"the first move spent from six starts it", 6, 1, true, 1},
        {"further moves keep the one alert and its one sound", 6, 4, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Past the audio player's repeat window of the case before.
        Step(1.0);
        // Drops the calls of the case before, so that the count covers this game alone. It comes
        // before Play because a game of five moves sounds while the HUD is being set up.
        audio->Clear();
        Play(c.startMoves);
        for (int i = 0; i < c.movesSpent; ++i) {
            State().UseMove();
            Step(FRAME);
        }
        const int left = c.startMoves - c.movesSpent;
        EXPECT_EQ(Moves().MovesCountdownText()->GetText(), std::to_string(left));
        EXPECT_EQ(Moves().IsAlertRunning(), c.alert);
        EXPECT_EQ(Played("Moves_Low"), c.sounds);
        // Without this the old HUD would live on beside the next one, and its sounds could be
        // counted in the wrong case.
        engine::Object::DestroyImmediate(ui->GetGameObject());
    }
}

TEST_F(HudTest, TheAlertFlashesToItsColourAndEasesBackEveryCycle) {
    Play(5);
    const Color start = Moves().StartColor();
    const Color alert = Moves().AlertColor();
    // No frame has run yet, so the flash itself is immediate and only the way back takes time.
    ExpectColor(MovesColor(), alert, "at once");
    // Frames of 0.1 s: after six of them the cycle of 1.2 s is half through, at t^2 = 0.25.
    for (int i = 0; i < 6; ++i)
        Step(FRAME);
    // Six frames are 0.6 s of 1.2 s, so t is 0.5 and its square 0.25: the colour has gone a
    // quarter of the way from the alert colour to the usual one.
    ExpectColor(MovesColor(), Color::Lerp(alert, start, 0.25f), "half a cycle in");
    // The cycle ends after twelve frames or thirteen (its sum of frame times lands on 1.2 s
    // give or take a rounding); a frame later the next one has begun from the alert colour.
    for (int i = 0; i < 7; ++i)
        Step(FRAME);
    // The new cycle is at most one frame old: t is about 0.083 and its square about 0.007, which
    // the wider tolerance of 0.02 covers.
    ExpectColor(MovesColor(), alert, "a new cycle flashes again", 0.02f);
    // Two cycles have begun by now, but the sound belongs to the alert and not to the cycle.
    EXPECT_EQ(Played("Moves_Low"), 1u);
}

TEST_F(HudTest, TheAlertEndsAfterItsCycleWhenMovesRiseAndStartsAnewWithItsSound) {
    Play(5);
    Step(FRAME);
    State().AddMoves(3);
    EXPECT_EQ(Moves().MovesCountdownText()->GetText(), "8");
    EXPECT_TRUE(Moves().IsAlertRunning()) << "the running cycle finishes";
    // With the frame before the moves were added this makes 1.4 s, which is past the end of the
    // 1.2 s cycle even if rounding costs it an extra frame.
    for (int i = 0; i < 13; ++i)
        Step(FRAME);
    EXPECT_FALSE(Moves().IsAlertRunning());
    ExpectColor(MovesColor(), Moves().StartColor(), "back to its colour");

    // Four is within the limit of five again. The earlier alert had ended, so this is a new one
    // and brings a second sound.
    State().SetMoves(4);
    EXPECT_TRUE(Moves().IsAlertRunning());
    EXPECT_EQ(Played("Moves_Low"), 2u);
}

TEST_F(HudTest, HidingTheMovesStopsTheAlertAndShowingThemAgainRestartsIt) {
    Play(3);
    // Past the audio player's repeat window, so a second sound would be heard.
    Step(3 * FRAME);
    // Hiding cuts the alert off at once and restores the colour, whereas a rise in moves lets the
    // cycle run out.
    Moves().GetGameObject()->SetActive(false);
    EXPECT_FALSE(Moves().IsAlertRunning());
    ExpectColor(MovesColor(), Moves().StartColor(), "hidden");
    Moves().GetGameObject()->SetActive(true);
    EXPECT_TRUE(Moves().IsAlertRunning());
    EXPECT_EQ(Played("Moves_Low"), 2u);
}

TEST_F(HudTest, ANewGameStateIsFollowedWithoutReachingIntoTheFreedOne) {
    Play(9, {GoalData::ViaColor(3, C::Red)});
    // The director replaces its game state (the old one is freed) and the HUD follows the
    // new one: the moves display must not unsubscribe from the state that is gone.
    director->InitializeGameState(
        MakeGameInfo(4, {GoalData::ViaColor(2, C::Blue)}, "Level_8", 8, 1));
    // The same HUD is initialised a second time, so everything it showed for the first game must
    // be replaced.
    ui->Initialize(*director);
    EXPECT_EQ(ui->GetLeftHud()->LevelText()->GetText(), "level 8");
    EXPECT_EQ(Moves().MovesCountdownText()->GetText(), "4");
    State().UseMove();
    EXPECT_EQ(Moves().MovesCountdownText()->GetText(), "3");
    // The first game, with nine moves, never sounded. The new one starts its alert at 4, and the
    // step down to 3 stays within it.
    EXPECT_EQ(Played("Moves_Low"), 1u);
    director->BoardItemCleared(T::ClassicDiz, C::Blue, true);
    ASSERT_EQ(Goals().CurrentGoalDisplays().size(), 1u);
    EXPECT_EQ(Goal(0).CountDownText()->GetText(), "1");
}

TEST_F(HudTest, TheGoalRowHasOneDisplayPerGoalWithDividersBetween) {
    struct Case {
        const char* name;
        std::vector<GoalData> goals;
        std::vector<std::string> row;
    };
    // Dividers stand only between displays: three goals have two, while one goal or none has no
    // divider.
    const Case cases[] = {
        {"three goals",
         {GoalData::ViaColor(10, C::Red), GoalData::ViaBoardItemType(4, T::IceTile),
          GoalData::ViaColor(7, C::Green)},
         {"display 10", "divider", "display 4", "divider", "display 7"}},
        {"one goal", {GoalData::ViaBoardItemType(3, T::ALL_POWERUPS)}, {"display 3"}},
        {"no goal", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(20, c.goals);
        Step();
        std::vector<std::string> row;
        engine::Transform* goalRow = Goals().GetTransform();
        // Reads the row in child order, which is what makes the position of each divider count. A
        // child without a goal display is taken for a divider.
        for (std::size_t i = 0; i < goalRow->ChildCount(); ++i) {
            engine::GameObject* child = goalRow->GetChild(i)->GetGameObject();
            if (auto* display = child->GetComponent<UIGoalDisplay>())
                row.push_back("display " + display->CountDownText()->GetText());
            else
                row.push_back("divider");
        }
        EXPECT_EQ(row, c.row);
        engine::Object::DestroyImmediate(ui->GetGameObject());
    }
}

TEST_F(HudTest, GoalDisplaysCountDownAndTheCompletionSoundPlaysOnce) {
    Play(20, {GoalData::ViaColor(2, C::Red), GoalData::ViaBoardItemType(3, T::IceTile)});
    UIGoalDisplay& red = Goal(0);
    UIGoalDisplay& ice = Goal(1);

    // Shown at once: a soil reveal reports with visuals.
    director->BoardItemCleared(T::IceTile, C::None, true);
    EXPECT_EQ(ice.CountDownText()->GetText(), "2");

    // A flying item reports without visuals and lowers the display when it lands.
    director->BoardItemCleared(T::ClassicDiz, C::Red, false);
    EXPECT_EQ(red.CurrentValue(), 2) << "waits for the flying item";
    red.DecrementValue(1);
    EXPECT_EQ(red.CountDownText()->GetText(), "1");
    EXPECT_FALSE(red.ShowsCheckMark());

    // The goal itself is met with this call, but the display still stands at 1. The check mark and
    // the sound come when the display is lowered to 0.
    director->BoardItemCleared(T::ClassicDiz, C::Red, false);
    red.DecrementValue(1);
    EXPECT_TRUE(red.ShowsCheckMark());
    EXPECT_EQ(Played("Goal_Complete"), 1u);
    // Shown again as met (a later redraw): the check mark stays, no second sound.
    red.SetValue(0);
    EXPECT_EQ(Played("Goal_Complete"), 1u);
    EXPECT_FALSE(ice.ShowsCheckMark());
}

TEST_F(HudTest, AMetGoalStopsDrawingFlyingItemsToItsDisplay) {
    // A red ClassicDiz fits both goals, so the lookup has to choose between them.
    Play(20, {GoalData::ViaColor(1, C::Red), GoalData::ViaBoardItemType(5, T::ClassicDiz)});
    auto [first, change] = Goals().GetUIGoalDisplayByBoardItem(T::ClassicDiz, C::Red);
    EXPECT_EQ(first, &Goal(0));
    EXPECT_EQ(change, 1);
    // The red display is not lowered here and still shows 1, so the next lookup must go by the
    // goal's progress and not by the number on show.
    director->BoardItemCleared(T::ClassicDiz, C::Red, false);
    auto [next, nextChange] = Goals().GetUIGoalDisplayByBoardItem(T::ClassicDiz, C::Red);
    EXPECT_EQ(next, &Goal(1)) << "the red goal is met: the kind goal takes the item";
    EXPECT_EQ(nextChange, 1);
    // With no goal for the item the display is null and the change 0, so a caller has to check
    // before using the pointer.
    auto [none, noChange] = Goals().GetUIGoalDisplayByBoardItem(T::IceTile, C::None);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(noChange, 0);
}

TEST_F(HudTest, AGoalMetBeforeTheRowIsShownShowsItsCheckMarkWithItsSound) {
    Play(20, {GoalData::ViaColor(1, C::Red), GoalData::ViaColor(4, C::Green)});
    director->BoardItemCleared(T::ClassicDiz, C::Red, false);
    // Forgets earlier sounds, so the one counted below can only come from showing the row again.
    audio->Clear();
    Goals().ShowGoals(State().GetGoalProgress());
    Step();
    EXPECT_TRUE(Goal(0).ShowsCheckMark());
    EXPECT_FALSE(Goal(1).ShowsCheckMark());
    EXPECT_EQ(Played("Goal_Complete"), 1u);
}

TEST_F(HudTest, GoalDisplaysRefuseANonPositiveDecrementAndWarnOfAnUnknownIcon) {
    Play(20, {GoalData::ViaColor(3, C::Red)});
    // Zero is the nearest value that is refused and -2 stands for the negative ones.
    for (int bad : {0, -2}) {
        try {
            Goal(0).DecrementValue(bad);
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_NE(std::string(e.what()).find(
                          "Tried to decrement goal display with a zero or negative value"),
                      std::string::npos);
        }
    }
    // The refusal has to come before any change, so the value is still the 3 it started with.
    EXPECT_EQ(Goal(0).CurrentValue(), 3);

    const auto before = Goal(0).IconImage()->GetSprite();
    // Has to be in place before ShowGoal, which logs the warning during the call.
    engine::ScopedLogCapture capture;
    Goal(0).ShowGoal(GoalData::ViaBoardItemType(2, T::WaterTile));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning,
                                  "Dont know how to show icon for goal type. BoardItemType: "
                                  "WaterTile Color: None"));
    // Both sprites are dereferenced in the next check, so a null one has to end the test here.
    ASSERT_TRUE(before && Goal(0).IconImage()->GetSprite());
    EXPECT_EQ(Goal(0).IconImage()->GetSprite()->texturePath, before->texturePath)
        << "keeps its icon";
}

TEST_F(HudTest, SimpleCounterPadsWithZeros) {
    struct Case {
        const char* name;
        int value;
        int padding;
        const char* shown;
    };
    // The padding is the number of zeros put before a one-digit value, and each further digit
    // takes one away. Padding 2 therefore gives three characters for both 7 and 42, while 15 with
    // padding 1 has none left to add.
    const Case cases[] = {
        {"one digit gets one zero", 5, 1, "05"},
        {"two digits get none", 15, 1, "15"},
        {"padding two pads one digit twice", 7, 2, "007"},
        {"padding two pads two digits once", 42, 2, "042"},
        {"no padding", 7, 0, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimpleCounter::AddZeroPadding(SimpleCounter::ZerosFor(c.value, c.padding),
                                                std::to_string(c.value)),
                  c.shown);
    }
}

}  // namespace
