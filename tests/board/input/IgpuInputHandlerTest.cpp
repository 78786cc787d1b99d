/*
 * Taps davi while a booster is selected and follows the sequence up to the moment play is handed
 * back. The parameterised test checks the order of effects: the tap locks input, counts the use
 * and raises the click events at once, the booster's turn comes later, and the inventory is
 * charged at the end. One case removes the target in between, which must cost neither a turn nor a
 * booster. A last test runs the claw's command directly to see that its hero object and hit effect
 * are given back for reuse.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/level/GoalData.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "flow/tutorial/TutorialUIEventGateway.h"
#include "presentation/PooledGameBoardEffect.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"
#include "presentation/commands/IgpuBoosterCommand.h"
#include "tests/board/turn/TurnTestSupport.h"

namespace {

using solvane::testing::FRAME_SLACK;
using solvane::testing::TurnFixture;

// (1,2) holds a trapped gemstone, which no booster accepts; (2,2) a classic diz.
constexpr const char* BOOSTER_BOARD =
    "G B Y P\n"
    "B g P G\n"
    "Y P G B\n"
    "R R G R";
constexpr IntVector2 TARGET{2, 2};

// Times are seconds from the tap, compared within FRAME_SLACK because the clock moves in frames.
// The claw case expects its turn at 0.7 and play at 1.7; the laser gun takes its turn at once but
// returns play only at 2.46.
struct BoosterCase {
    const char* name;
    GameInputMode mode;
    IGPUType type;
    const char* triggerSound;
    // Seconds after the tap: the booster's turn, and play handed back.
    double turnAt;
    double playAgainAt;
    // Something else takes the target off the board before the booster acts.
    bool targetGoesFirst;
};

class IgpuInputHandlerTest : public TurnFixture, public ::testing::WithParamInterface<BoosterCase> {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        MakePlayBoard(BOOSTER_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
        // Starting with two keeps the outcomes apart: one left means a booster was taken, two
        // means none was.
        inventory->SetIgpuNum(GetParam().type, 2);
        inputManager->SetCurrentInputMode(GetParam().mode);
        BoardInput().TutorialBoardItemClicked().Add(
            [this](BoardItem* item) { clicked.push_back(item); });
        // The gateway's event is static and outlives the fixture, while this listener captures the
        // fixture. Its handle is kept so that TearDown can remove it.
        gatewayHandle = TutorialUIEventGateway::TutorialBoardItemClicked().Add(
            [this](BoardItem* item) { clickedOnGateway.push_back(item); });
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed, or a click in a later test would call into
        // a dead object.
        TutorialUIEventGateway::TutorialBoardItemClicked().Remove(gatewayHandle);
        TurnFixture::TearDown();
    }
    // Frames until play is handed back; its time.
    double RunUntilPlayMode(double limit) {
        const double end = engine::Time::ElapsedTimeAsDouble() + limit;
        while (inputManager->CurrentInputMode() != GameInputMode::PlayMode &&
               engine::Time::ElapsedTimeAsDouble() < end)
            Frame();
        return engine::Time::ElapsedTimeAsDouble();
    }

    std::vector<BoardItem*> clicked;
    // The tutorial listens on the gateway.
    std::vector<BoardItem*> clickedOnGateway;
    engine::EventHandle gatewayHandle = 0;
};

TEST_P(IgpuInputHandlerTest, ATapOnAnAcceptedDizRunsTheBoosterOnce) {
    const BoosterCase& booster = GetParam();
    // The gemstone is not a classic diz: nothing happens.
    BoardInput().OnDizTouched(DizAt({1, 2}));
    Frame();
    // A refused tap leaves the selection mode on, so the player can still choose another diz.
    EXPECT_EQ(inputManager->CurrentInputMode(), booster.mode);
    EXPECT_TRUE(EventsStartingWith("sfx").empty());

    Diz* target = DizAt(TARGET);
    const double tappedAt = engine::Time::ElapsedTimeAsDouble();
    BoardInput().OnDizTouched(target);
    // From here to the click lists no frame has run, so all of this happens inside the touch call
    // itself.
    EXPECT_EQ(inputManager->CurrentInputMode(), GameInputMode::LockedMode);
    EXPECT_EQ(director->AnalyticsTracker().IgpuUsed(booster.type), 1);
    EXPECT_EQ(clicked, std::vector<BoardItem*>{target});
    EXPECT_EQ(clickedOnGateway, std::vector<BoardItem*>{target});
    // A second tap while the first runs finds the input locked.
    BoardInput().OnDizTouched(DizAt({0, 2}));
    if (booster.targetGoesFirst)
        Turns().PerformGameBoardTurnViaIgpuClaw(target);
    // Taken after the target was removed, so that turn is already in the count and only one added
    // by the booster would change it.
    const std::size_t turnsBefore = TurnsBeforeAShuffle();

    const double playAt = RunUntilPlayMode(5.0);
    EXPECT_NEAR(playAt - tappedAt, booster.playAgainAt, FRAME_SLACK);
    // Only the first sound is compared, since the sequence may play others later.
    EXPECT_EQ(EventsStartingWith("sfx ")[0], std::string("sfx ") + booster.triggerSound);
    // Boosters cost no move, so all five are left.
    EXPECT_EQ(State().Moves(), 5);
    if (booster.targetGoesFirst) {
        // No turn on a diz that has gone, and no booster taken for it.
        EXPECT_EQ(TurnsBeforeAShuffle(), turnsBefore);
        EXPECT_EQ(inventory->GetIgpuNum(booster.type), 2);
        return;
    }
    EXPECT_EQ(TurnsBeforeAShuffle(), 1u);
    EXPECT_NEAR(TimeOf("started") - tappedAt, booster.turnAt, FRAME_SLACK);
    // Taken from the inventory when the sequence ends, not at the tap.
    EXPECT_EQ(inventory->GetIgpuNum(booster.type), 1);
    // Still one after the second tap, which shows that a tap on locked input isn't counted either.
    EXPECT_EQ(director->AnalyticsTracker().IgpuUsed(booster.type), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, IgpuInputHandlerTest,
    ::testing::Values(BoosterCase{"Claw", GameInputMode::IgpuClawSelectionMode, IGPUType::Claw,
                                  "ClawIGPU_Trigger", 0.7, 1.7, false},
                      BoosterCase{"LaserGun", GameInputMode::IgpuLaserGunSelectionMode,
                                  IGPUType::LaserGun, "RaygunIGPU_Trigger", 0.0, 2.46, false},
                      BoosterCase{"ClawOnADizThatWent", GameInputMode::IgpuClawSelectionMode,
                                  IGPUType::Claw, "ClawIGPU_Trigger", 0.7, 1.7, true}),
    [](const ::testing::TestParamInfo<BoosterCase>& info) { return info.param.name; });

class BoosterCommandTest : public TurnFixture {};

TEST_F(BoosterCommandTest, TheHeroAndTheHitEffectComeBackToTheirPools) {
    MakePlayBoard(BOOSTER_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    auto first = std::make_shared<ClawSquashesBoardItemCommand>(board, DizAt(TARGET));
    // The hero exists from construction but stays inactive until Execute shows it.
    engine::GameObject* hero = first->HeroAnimationObject();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->ActiveSelf());
    first->Execute();
    EXPECT_TRUE(hero->ActiveSelf());
    // The pool is looked up by this joined key, so folder and effect name must match what the
    // command spawned with.
    const std::string effectKey = std::string(PooledGameBoardEffect::PREFAB_PATH_FOLDER) +
                                  IgpuBoosterCommand::HIT_EFFECT_NAME;
    auto effects = DeltaPoolController::GetPoolForKey(effectKey);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->SpawnedCount(), 1);
    // The hero is put away within 2.0 s, while the hit effect is given until 3.1 s in all to
    // return to its pool.
    RunFor(2.0);
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_TRUE(first->WasTurnPerformed());
    RunFor(1.1);
    EXPECT_EQ(effects->SpawnedCount(), 0);

    // The next claw reuses the one hero object.
    auto second = std::make_shared<ClawSquashesBoardItemCommand>(board, DizAt({0, 2}));
    // The second command is never executed: being constructed is enough to hand it the same hero.
    EXPECT_EQ(second->HeroAnimationObject(), hero);
}

}  // namespace
