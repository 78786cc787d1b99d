#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/tutorial/TutorialUIEventGateway.h"
#include "presentation/tutorial/IgpuActivatedPresentationStrategy.h"
#include "presentation/tutorial/IgpuPresentationStrategy.h"
#include "tests/presentation/tutorial/TutorialStrategyFixture.h"

namespace {

using solvane::testing::TutorialStrategyFixture;
using Category = TutorialMove::HighlightCategory;

// (1,2) holds a trapped gemstone, which no booster takes; (2,2) a classic diz.
constexpr const char* BOARD =
    "G B Y P\n"
    "B g P G\n"
    "Y P G B\n"
    "R R G R";
constexpr IntVector2 GEMSTONE{1, 2};
constexpr IntVector2 TARGET{2, 2};

struct BoosterCase {
    const char* name;
    Category category;
    GameInputMode selectionMode;
    IGPUType type;
};

const BoosterCase BOOSTERS[] = {
    {"claw", Category::IGPU_Claw, GameInputMode::IgpuClawSelectionMode, IGPUType::Claw},
    {"laser gun", Category::IGPU_LaserGun, GameInputMode::IgpuLaserGunSelectionMode,
     IGPUType::LaserGun},
};

class IgpuPresentationStrategyTest : public TutorialStrategyFixture {
protected:
    UIIgpuButton* ButtonOf(const BoosterCase& booster) const {
        return booster.type == IGPUType::Claw ? claw : laserGun;
    }
    UIIgpuButton* OtherButton(const BoosterCase& booster) const {
        return booster.type == IGPUType::Claw ? laserGun : claw;
    }
    // The log up to the window's exit.
    std::vector<std::string> UpToExit(std::vector<std::string> entries) const {
        auto exit = std::find(entries.begin(), entries.end(), "dialog exit");
        if (exit != entries.end())
            entries.erase(exit + 1, entries.end());
        return entries;
    }
};

// The step's booster button alone is highlighted and unlocked; a click on a tutorial
// control ends the step, which lets go of the highlight and leaves the button unlocked.
TEST_F(IgpuPresentationStrategyTest, TheBoosterButtonIsOpenedAndItsClickEndsTheStep) {
    for (const BoosterCase& booster : BOOSTERS) {
        SCOPED_TRACE(booster.name);
        MakeStepBoard(BOARD);
        MakeControls();
        // What the HUD does when the tutorial mode begins.
        controls->LockAllUIForTutorial();
        const auto& step = Show<IgpuPresentationStrategy>(StepOf(booster.category));
        EXPECT_EQ(step.HighlightedControl(), ButtonOf(booster));
        EXPECT_TRUE(IsHighlighted(ButtonOf(booster)));
        EXPECT_FALSE(ButtonOf(booster)->IsLockedForTutorial());
        EXPECT_TRUE(OtherButton(booster)->IsLockedForTutorial());
        EXPECT_FALSE(IsHighlighted(OtherButton(booster)));
        EXPECT_TRUE(IsSettingsLocked());

        // A booster's target is not this step's click.
        TutorialUIEventGateway::FireTutorialBoardItemClickedEvent(DizAt(TARGET));
        RunFor(5.0);
        EXPECT_EQ(dialogue->exits, 0);

        TutorialUIEventGateway::FireTutorialUIClickedEvent(ButtonOf(booster));
        EXPECT_EQ(dialogue->exits, 1);
        EXPECT_EQ(StepLog(), (std::vector<std::string>{"dialog overlay in", "mode TutorialMode",
                                                       "mode LockedMode", "dialog window out",
                                                       "dialog overlay out", "dialog exit"}));
        EXPECT_FALSE(IsHighlighted(ButtonOf(booster)));
        EXPECT_FALSE(ButtonOf(booster)->IsLockedForTutorial());
        TutorialUIEventGateway::FireTutorialUIClickedEvent(ButtonOf(booster));
        EXPECT_EQ(dialogue->exits, 1) << "a second click is no step's";
        strategy.reset();
        director->CleanUp();
        Frame();
    }
}

// A strategy dropped from inside Exit, or before its click, leaves the gateway without
// a handler of its own.
TEST_F(IgpuPresentationStrategyTest, ADroppedStepListensNoMore) {
    MakeStepBoard(BOARD);
    MakeControls();
    dialogue->onExit = [this] { strategy.reset(); };
    Show<IgpuPresentationStrategy>(StepOf(Category::IGPU_Claw));
    TutorialUIEventGateway::FireTutorialUIClickedEvent(claw);
    EXPECT_EQ(strategy, nullptr);
    Show<IgpuPresentationStrategy>(StepOf(Category::IGPU_Claw));
    strategy.reset();
    TutorialUIEventGateway::FireTutorialUIClickedEvent(claw);
    EXPECT_EQ(dialogue->exits, 1);
}

// The step after arming a booster: no overlay, the HUD locked, the selection mode kept.
// The booster's target sends the window out; the window exits only once the booster's
// turn has completed and the board is still.
TEST_F(IgpuPresentationStrategyTest, TheArmedBoosterStepWaitsForItsTurnAndAStillBoard) {
    for (const BoosterCase& booster : BOOSTERS) {
        SCOPED_TRACE(booster.name);
        MakeStepBoard(BOARD);
        MakeControls();
        inventory->SetIgpuNum(booster.type, 1);
        inputManager->SetCurrentInputMode(booster.selectionMode);
        ClearLog();
        Show<IgpuActivatedPresentationStrategy>(StepOf(Category::IGPU_Activated_BoardCells));
        EXPECT_TRUE(StepLog().empty()) << "no overlay, the input mode left alone";
        EXPECT_EQ(inputManager->CurrentInputMode(), booster.selectionMode);
        EXPECT_TRUE(claw->IsLockedForTutorial());
        EXPECT_TRUE(laserGun->IsLockedForTutorial());
        EXPECT_TRUE(IsSettingsLocked());

        BoardInput().OnDizTouched(DizAt(GEMSTONE));
        RunFor(1.0);
        EXPECT_TRUE(StepLog().empty()) << "the booster refused the gemstone";

        BoardInput().OnDizTouched(DizAt(TARGET));
        EXPECT_EQ(EventsStartingWith("dialog"), std::vector<std::string>{"dialog window out"});
        RunFor(10.0);
        ASSERT_EQ(dialogue->exits, 1);
        EXPECT_EQ(EventsStartingWith("started").size(), 1u);
        std::vector<std::string> order;
        for (const std::string& entry : UpToExit(Events()))
            if (entry.rfind("dialog", 0) == 0 || entry.rfind("complete", 0) == 0 ||
                entry == "mode LockedMode")
                order.push_back(entry);
        // The booster locks input as it starts; the step locks it once the turn completed.
        order.erase(std::remove(order.begin() + 3, order.end(), "complete 000"), order.end());
        EXPECT_EQ(order,
                  (std::vector<std::string>{"dialog window out", "mode LockedMode", "complete 000",
                                            "mode LockedMode", "dialog exit"}));
        strategy.reset();
        director->CleanUp();
        Frame();
    }
}

}  // namespace
