/*
 * Drives the power-up and settings buttons by calling their click handlers directly and checks
 * what each click does to the rest of the HUD. A click on a power-up changes three things
 * together: the button's own state, the input mode and the static record of the armed type. The
 * inventory and the input manager act in the other direction, since spending an item or changing
 * the mode alters the buttons without a click. The static tutorial event is observed too, to tell
 * clicks that are announced from clicks that are dropped.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "flow/game/GameInputManager.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/tutorial/TutorialUIEventGateway.h"
#include "tests/flow/hud/HudFixture.h"

namespace {

using Mode = GameInputMode;

// The power-up buttons and the settings button of a HUD over a board, with one claw and
// two laser guns in the inventory.
class HudButtonsTest : public solvane::testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The base SetUp creates the inventory, so it can be filled only after that call. MakeHud
        // hands both the inventory and the director's game to the HUD, so it follows the board and
        // the counts.
        MakeBoard("R G B\nG B R\nB R G", {GoalData::ViaColor(3, DizColor::Red)});
        inventory->SetIgpuNum(IGPUType::Claw, 1);
        inventory->SetIgpuNum(IGPUType::LaserGun, 2);
        MakeHud();
        director->SetUIManager(ui);
        Step();
    }
    UIIgpuButton& Claw() const { return *ui->IgpusHud()->ClawIgpuButton(); }
    UIIgpuButton& Laser() const { return *ui->IgpusHud()->LaserGunIgpuButton(); }
    Mode CurrentMode() const { return inputManager->CurrentInputMode(); }
};

TEST_F(HudButtonsTest, APowerUpArmsAndDisarmsAndBlocksTheOtherOne) {
    EXPECT_EQ(Claw().CurrentState(), UIIgpuButton::BTN_STATE_NORMAL);
    Claw().OnButtonClicked();
    EXPECT_EQ(Claw().CurrentState(), UIIgpuButton::BTN_STATE_HIGHLIGHTED);
    EXPECT_EQ(CurrentMode(), Mode::IgpuClawSelectionMode);
    EXPECT_EQ(UIIgpuButton::igpuTypeCurrentlyActivated, IGPUType::Claw);
    EXPECT_EQ(Played("ClawIGPU_Activate"), 1u);

    int tutorialClicks = 0;
    ITutorialLockable* clicked = nullptr;
    // The handler writes to this test's locals through references, while the event is reached
    // without an instance. It is removed at the end, because a later click would otherwise write
    // to variables that are gone.
    const auto watch = TutorialUIEventGateway::TutorialUIClicked().Add([&](ITutorialLockable* b) {
        ++tutorialClicks;
        clicked = b;
    });
    // A click refused because another power-up is armed still reaches the tutorial, unlike the
    // clicks refused by a locked board or a tutorial lock.
    Laser().OnButtonClicked();
    EXPECT_EQ(tutorialClicks, 1) << "the tutorial hears the click first";
    EXPECT_EQ(clicked, static_cast<ITutorialLockable*>(&Laser()));
    EXPECT_EQ(Laser().CurrentState(), UIIgpuButton::BTN_STATE_NORMAL) << "the claw is armed";
    EXPECT_EQ(CurrentMode(), Mode::IgpuClawSelectionMode);

    Claw().OnButtonClicked();
    EXPECT_EQ(Claw().CurrentState(), UIIgpuButton::BTN_STATE_NORMAL);
    EXPECT_EQ(CurrentMode(), Mode::PlayMode);
    EXPECT_EQ(UIIgpuButton::igpuTypeCurrentlyActivated, IGPUType::None);
    EXPECT_EQ(Played("ClawIGPU_Deactivate"), 1u);
    TutorialUIEventGateway::TutorialUIClicked().Remove(watch);
}

TEST_F(HudButtonsTest, SpendingTheArmedPowerUpEndsTheArmingAndEmptyButtonsTakeNoClick) {
    struct Case {
        const char* name;
        IGPUType type;
        int left;
        const char* state;
    };
    // `left` is the count expected after one item is spent: laser guns go from 2 to 1 and claws
    // from 1 to 0. Only the button that reaches zero becomes disabled.
    const Case cases[] = {
        {"one laser gun left", IGPUType::LaserGun, 1, UIIgpuButton::BTN_STATE_NORMAL},
        {"the last claw spent", IGPUType::Claw, 0, UIIgpuButton::BTN_STATE_DISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIIgpuButton& button = c.type == IGPUType::Claw ? Claw() : Laser();
        button.OnButtonClicked();
        // Arming has to succeed first, or the check for None after the spending would pass without
        // proving anything.
        ASSERT_EQ(UIIgpuButton::igpuTypeCurrentlyActivated, c.type);
        // The item is spent through the inventory, not the button, and the button must follow at
        // once, with no frame in between.
        inventory->TryDecrementBy(c.type, 1);
        EXPECT_EQ(button.CurrentState(), c.state);
        EXPECT_EQ(UIIgpuButton::igpuTypeCurrentlyActivated, IGPUType::None);
        EXPECT_EQ(button.ButtonInstance()->Interactable(), c.left > 0);
    }
    Claw().OnButtonClicked();
    EXPECT_EQ(Claw().CurrentState(), UIIgpuButton::BTN_STATE_DISABLED) << "nothing to arm";
    EXPECT_EQ(UIIgpuButton::igpuTypeCurrentlyActivated, IGPUType::None);
}

TEST_F(HudButtonsTest, ALockedBoardOrATutorialLockRefusesThePowerUps) {
    int tutorialClicks = 0;
    const auto watch = TutorialUIEventGateway::TutorialUIClicked().Add(
        [&](ITutorialLockable*) { ++tutorialClicks; });
    inputManager->SetCurrentInputMode(Mode::LockedMode);
    Laser().OnButtonClicked();
    EXPECT_EQ(Laser().CurrentState(), UIIgpuButton::BTN_STATE_NORMAL);
    EXPECT_EQ(tutorialClicks, 0) << "a locked board raises no tutorial click";

    inputManager->SetCurrentInputMode(Mode::TutorialMode);
    EXPECT_TRUE(Laser().IsLockedForTutorial());
    EXPECT_FALSE(ui->GetLeftHud()->SettingsButton()->ButtonInstance()->Interactable());
    Laser().OnButtonClicked();
    EXPECT_EQ(Laser().CurrentState(), UIIgpuButton::BTN_STATE_NORMAL);
    EXPECT_EQ(tutorialClicks, 0) << "nor does a button locked for the tutorial";

    // The same click now goes through and raises the count from 0 to 1, which also shows that the
    // handler was listening while the earlier clicks were refused.
    inputManager->SetCurrentInputMode(Mode::PlayMode);
    EXPECT_FALSE(Laser().IsLockedForTutorial());
    EXPECT_TRUE(ui->GetLeftHud()->SettingsButton()->ButtonInstance()->Interactable());
    Laser().OnButtonClicked();
    EXPECT_EQ(Laser().CurrentState(), UIIgpuButton::BTN_STATE_HIGHLIGHTED);
    EXPECT_EQ(tutorialClicks, 1);
    TutorialUIEventGateway::TutorialUIClicked().Remove(watch);
}

TEST_F(HudButtonsTest, TheSettingsButtonWaitsWhileAPowerUpIsArmed) {
    GameSettingsButton& settings = *ui->GetLeftHud()->SettingsButton();
    Claw().OnButtonClicked();
    settings.OnButtonClicked();
    Step();
    EXPECT_EQ(ui->BlockerQueue().CurrentBlocker(), nullptr) << "armed: no settings";
    // A refused click must not be queued either, or the settings would pop up once the claw is
    // disarmed.
    EXPECT_EQ(ui->BlockerQueue().WaitingCount(), 0u) << "nor one for later";
    // The second click on the claw disarms it, so the settings click that was refused before now
    // opens a blocker.
    Claw().OnButtonClicked();
    settings.OnButtonClicked();
    Step();
    EXPECT_NE(ui->BlockerQueue().CurrentBlocker(), nullptr);
}

}  // namespace
