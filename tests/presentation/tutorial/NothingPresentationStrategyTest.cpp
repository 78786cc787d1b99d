#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/tutorial/GoalHudPresentationStrategy.h"
#include "presentation/tutorial/HighlightBoardItemsOnlyPresentationStrategy.h"
#include "presentation/tutorial/NothingPresentationStrategy.h"
#include "tests/presentation/tutorial/TutorialStrategyFixture.h"

namespace {

using solvane::testing::TutorialStrategyFixture;
using Category = TutorialMove::HighlightCategory;

constexpr const char* BOARD =
    "G B Y P\n"
    "B Y P G\n"
    "Y P G B\n"
    "R R G R";

const std::vector<IntVector2> CELLS = {{0, 0}, {1, 0}, {2, 1}};

class NothingPresentationStrategyTest : public TutorialStrategyFixture {
protected:
    enum class Ending { TapLater, TapAsTheWindowArrives, Timer };

    struct Case {
        const char* name;
        Category category;
        std::function<TutorialPresentationStrategy&(bool inFrame)> show;
        // What the step shows while it runs: on at the start, off once it is over.
        std::function<bool()> isShowing;
    };

    std::vector<Case> Cases() {
        const TutorialMove nothing = StepOf(Category::Nothing);
        const TutorialMove goal = StepOf(Category::GoalHUD);
        const TutorialMove cells = StepOf(Category::HighlightBoardItemsOnly, CELLS);
        return {
            {"Nothing", Category::Nothing,
             [this, nothing](bool inFrame) -> TutorialPresentationStrategy& {
                 return Show<NothingPresentationStrategy>(nothing, inFrame);
             },
             // Nothing is pointed at.
             [this] { return IsHighlighted(hud->GetLeftHud()) || !outline.shown.empty(); }},
            {"GoalHud", Category::GoalHUD,
             [this, goal](bool inFrame) -> TutorialPresentationStrategy& {
                 return Show<GoalHudPresentationStrategy>(goal, inFrame);
             },
             [this] { return IsHighlighted(hud->GetLeftHud()); }},
            {"HighlightBoardItemsOnly", Category::HighlightBoardItemsOnly,
             [this, cells](bool inFrame) -> TutorialPresentationStrategy& {
                 return Show<HighlightBoardItemsOnlyPresentationStrategy>(cells, inFrame);
             },
             [this] { return Sorted(outline.shown) == Sorted(CELLS); }},
        };
    }

    // Shows the case's step and ends it the given way; the time the window exited.
    double PlayStep(const Case& c, Ending ending) {
        MakeStepBoard(BOARD);
        MakeControls();
        ClearLog();
        if (ending == Ending::TapAsTheWindowArrives) {
            // The finger comes down in the very frame the window arrives in.
            Pointers().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
            c.show(true);
            return engine::Time::ElapsedTimeAsDouble();
        }
        c.show(false);
        const double armedAt = engine::Time::ElapsedTimeAsDouble();
        EXPECT_EQ(c.isShowing(), c.category != Category::Nothing);
        if (ending == Ending::TapLater) {
            RunFor(1.0);
            EXPECT_EQ(dialogue->exits, 0) << "no tap yet";
            Tap();
        } else {
            RunFor(NothingPresentationStrategy::STEP_DURATION - 1.0 / 60.0);
            EXPECT_EQ(dialogue->exits, 0) << "not before the step's time";
            Frame();
            EXPECT_NEAR(engine::Time::ElapsedTimeAsDouble() - armedAt,
                        NothingPresentationStrategy::STEP_DURATION, 1e-6);
        }
        return engine::Time::ElapsedTimeAsDouble();
    }
};

// Every spoken step: the overlay as the window enters, the tutorial input once it is
// in, and the first tap anywhere, or the step's time, ends it with the same calls in the
// same order, once; whatever the step pointed at is let go.
TEST_F(NothingPresentationStrategyTest, ATapOrTheStepsTimeEndsTheStepOnce) {
    const std::pair<const char*, Ending> endings[] = {
        {"tap after a second", Ending::TapLater},
        {"tap in the arrival frame", Ending::TapAsTheWindowArrives},
        {"the step's time", Ending::Timer},
    };
    for (const Case& c : Cases()) {
        for (const auto& [endingName, ending] : endings) {
            SCOPED_TRACE(std::string(c.name) + ", " + endingName);
            PlayStep(c, ending);
            EXPECT_EQ(dialogue->exits, 1);
            EXPECT_EQ(StepLog(), (std::vector<std::string>{"dialog overlay in", "mode TutorialMode",
                                                           "mode LockedMode", "dialog window out",
                                                           "dialog overlay out", "dialog exit"}));
            EXPECT_FALSE(c.isShowing());
            EXPECT_FALSE(static_cast<NothingPresentationStrategy&>(*strategy).IsDetectingTap());
            // Neither a later tap nor the timer ends it again.
            Tap();
            RunFor(NothingPresentationStrategy::STEP_DURATION + 0.5);
            EXPECT_EQ(dialogue->exits, 1);
            strategy.reset();
            director->CleanUp();
            Frame();
        }
    }
}

// A finger already down when the window arrives is not a tap of this step; the next
// press is.
TEST_F(NothingPresentationStrategyTest, APressFromBeforeTheStepDoesNotEndIt) {
    MakeStepBoard(BOARD);
    Pointers().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
    Frame();
    Show<NothingPresentationStrategy>(StepOf(Category::Nothing), true);
    RunFor(1.0);
    EXPECT_EQ(dialogue->exits, 0);
    Pointers().QueueUp(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
    Frame();
    EXPECT_EQ(dialogue->exits, 0) << "a release is no tap";
    Tap();
    EXPECT_EQ(dialogue->exits, 1);
}

// The window drops the step's strategy inside Exit (its next step takes over), from the
// tap routine or from the timer: nothing of the strategy runs afterwards.
TEST_F(NothingPresentationStrategyTest, TheWindowMayDropTheStrategyInsideExit) {
    for (bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "tap" : "timer");
        MakeStepBoard(BOARD);
        dialogue->onExit = [this] { strategy.reset(); };
        Show<NothingPresentationStrategy>(StepOf(Category::Nothing));
        if (byTap)
            Tap();
        else
            RunFor(NothingPresentationStrategy::STEP_DURATION + 0.1);
        EXPECT_EQ(dialogue->exits, 1);
        EXPECT_EQ(strategy, nullptr);
        RunFor(NothingPresentationStrategy::STEP_DURATION + 0.5);
        EXPECT_EQ(dialogue->exits, 1);
        director->CleanUp();
        Frame();
    }
}

// A strategy dropped before its step ends (the game left) stops its tap routine and
// timer: neither reaches the window later.
TEST_F(NothingPresentationStrategyTest, ADroppedStepEndsNothingLater) {
    MakeStepBoard(BOARD);
    Show<NothingPresentationStrategy>(StepOf(Category::Nothing));
    RunFor(1.0);
    strategy.reset();
    Tap();
    RunFor(NothingPresentationStrategy::STEP_DURATION + 0.5);
    EXPECT_EQ(dialogue->exits, 0);
}

}  // namespace
