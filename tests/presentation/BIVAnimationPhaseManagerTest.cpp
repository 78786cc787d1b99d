#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/PresentationFixture.h"

namespace {

class BIVAnimationPhaseManagerTest : public solvane::testing::PresentationFixture {};

TEST_F(BIVAnimationPhaseManagerTest, WhichRequestsOpenAPhase) {
    MakeBoard("R G");
    BIVAnimationPhaseManager& phases = Phases();
    EXPECT_EQ(phases.MostRecentPhaseQueued(), nullptr);
    const PhaseType requests[] = {PhaseType::Movement,       PhaseType::Movement,
                                  PhaseType::RemovalMatch,   PhaseType::RemovalMatch,
                                  PhaseType::RemovalPowerUp, PhaseType::RemovalPowerUp,
                                  PhaseType::Movement};
    for (PhaseType type : requests)
        phases.CreateNewAnimationPhaseIfNeeded(type);
    const PhaseType made[] = {PhaseType::Movement, PhaseType::RemovalMatch, PhaseType::RemovalMatch,
                              PhaseType::RemovalPowerUp, PhaseType::Movement};
    ASSERT_EQ(phases.PhasesBatch().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(phases.PhasesBatch()[i]->Type(), made[i]);
        EXPECT_EQ(phases.PhasesBatch()[i]->PhaseIndex(), static_cast<int>(i));
    }
    phases.TriggerAllAnimationPhases();
    EXPECT_TRUE(phases.PhasesBatch().empty());
    // The counter runs on across turns.
    phases.CreateNewAnimationPhaseIfNeeded(PhaseType::Movement);
    EXPECT_EQ(phases.MostRecentPhaseQueued()->PhaseIndex(), 5);
    EXPECT_EQ(phases.GlobalVisualItemMovementIndex(), 1);
    EXPECT_EQ(phases.GlobalVisualItemMovementIndex(), 2);
}

TEST_F(BIVAnimationPhaseManagerTest, AParkedHitJoinsTheNextRemovalPhaseOfAnyType) {
    MakeBoard("R~2 G");
    BoardItemVisual* ice = board->GetTile({0, 0})->Visuals();
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::Movement);
    EmptyAttacker none;
    Hit(board->GetTile({0, 0}), none);
    EXPECT_FALSE(Phases().MostRecentPhaseQueued()->ContainsVisual(ice));
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::Movement);  // reused: still parked
    EXPECT_EQ(Phases().ParkedVisualCount(), 1u);
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    EXPECT_TRUE(Phases().MostRecentPhaseQueued()->ContainsVisual(ice));
    EXPECT_EQ(Phases().ParkedVisualCount(), 0u);
}

TEST_F(BIVAnimationPhaseManagerTest, AFallAfterTwoMatchesWaitsForBoth) {
    MakeBoard("R . .\nG B Y");
    Diz* red = board->GetDiz({0, 1});
    Diz* green = board->GetDiz({0, 0});
    Diz* blue = board->GetDiz({1, 0});
    BoardItemVisual* blueVisual = blue->Visuals();
    // Two matches: the first removes the green diz, the second the blue one,
    // whose break waits 0.3 s; then the red diz falls, though it took part in neither.
    Break(green);
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    blue->PerpBoardItemForHit(nullptr);
    {
        struct Slow : EmptyAttacker {
            float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return 0.3f; }
        } slow;
        Hit(blue, slow, AttackType::Match);
    }
    Fall(red, {0, 0});
    Phases().TriggerAllAnimationPhases();
    To(0.4);
    EXPECT_FLOAT_EQ(WorldY(red), CellY({0, 1}));
    EXPECT_TRUE(blueVisual->GetGameObject()->ActiveSelf());
    To(0.3 + 0.35 + 0.14 + 0.02);
    EXPECT_NEAR(WorldY(red), CellY({0, 0}), 0.01f);
}

TEST_F(BIVAnimationPhaseManagerTest, ASecondFallWaitsForTheMatchesMadeSinceTheFirst) {
    MakeBoard("R\nG\nB");
    Diz* red = board->GetDiz({0, 2});
    Diz* blue = board->GetDiz({0, 0});
    // The green diz breaks, the red one falls onto its cell; then the blue diz
    // breaks slowly (1 s before it shrinks) and the red one falls again. Its
    // second fall must wait for the blue one's removal, though its queue
    // waited for a removal phase before already.
    Break(board->GetDiz({0, 1}));
    Fall(red, {0, 1});
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    blue->PerpBoardItemForHit(nullptr);
    {
        struct Slow : EmptyAttacker {
            float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return 1.0f; }
        } slow;
        Hit(blue, slow, AttackType::Match);
    }
    Fall(red, {0, 0});
    Phases().TriggerAllAnimationPhases();
    // The green diz shrinks for 0.35 s, then the first fall takes 0.14 s.
    To(0.9);
    EXPECT_NEAR(WorldY(red), CellY({0, 1}), 0.01f);
    // The blue diz is gone after 1 s + 0.35 s; the second fall follows.
    To(1.0 + 0.35 + 0.14 + 0.4 + 0.05);
    EXPECT_NEAR(WorldY(red), CellY({0, 0}), 0.01f);
}

TEST_F(BIVAnimationPhaseManagerTest, ARemovalWaitsForItsFallingVisualsButNotForItsHitOnes) {
    MakeBoard("R B\n. G~2");
    Diz* red = board->GetDiz({0, 1});
    BoardItemVisual* redVisual = red->Visuals();
    Fall(red, {0, 0});
    // One phase removes the red diz (still falling) and hits the ice under green.
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalPowerUp);
    EmptyPowerUpAttacker blast;
    Hit(red, blast);
    Hit(board->GetTile({1, 0}), blast);
    auto removal = Phases().MostRecentPhaseQueued();
    ASSERT_EQ(removal->VisualsInPhase().size(), 2u);
    Phases().TriggerAllAnimationPhases();
    EXPECT_FALSE(removal->IsPhaseReadyToStart());
    // The fall takes 0.14 s (no bounce: the diz goes in its next phase); only
    // then does the removal start, and the red diz shrinks for 0.35 s.
    To(0.12);
    EXPECT_FALSE(removal->IsPhaseReadyToStart());
    EXPECT_FLOAT_EQ(redVisual->GetTransform()->LocalScale().x, 1.0f);
    To(0.2);
    EXPECT_TRUE(removal->IsPhaseReadyToStart());
    EXPECT_NE(redVisual->GetTransform()->LocalScale().x, 1.0f);
    To(0.14 + 0.35 + 0.02);
    EXPECT_TRUE(removal->IsPhaseComplete());
    EXPECT_FALSE(redVisual->GetGameObject()->ActiveSelf());
}

TEST_F(BIVAnimationPhaseManagerTest, AVisualInSeveralPhasesGetsOneQueueInBatchOrder) {
    MakeBoard("R\n.\n.");
    Diz* red = board->GetDiz({0, 2});
    BoardItemVisual* visual = red->Visuals();
    Fall(red, {0, 1});
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    Phases().AddVisualToRecentlyQueuedPhase(visual);
    Fall(red, {0, 0});
    Phases().TriggerAllAnimationPhases();
    // Started at once: the first fall's trigger ran and the removal's start
    // wait is running (the visual still has its falls to play); waiting are the
    // removal's trigger, then the second fall's completion wait and trigger.
    EXPECT_TRUE(visual->PhaseQueue().IsRunning());
    const auto waiting = visual->PhaseQueue().QueuedCommands();
    ASSERT_EQ(waiting.size(), 3u);
    using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;
    auto* trigger = dynamic_cast<TriggerVisualAnimationPhaseCommand*>(waiting[0].get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Phase()->Type(), PhaseType::RemovalMatch);
    EXPECT_NE(dynamic_cast<WaitUntilConditionMetCommand*>(waiting[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<TriggerVisualAnimationPhaseCommand*>(waiting[2].get())->Phase()->Type(),
              PhaseType::Movement);
    EXPECT_TRUE(visual->IsNextTriggerCommandInPhaseQueueOfTypeRemoval());

    // An empty batch triggers nothing.
    Phases().TriggerAllAnimationPhases();
    EXPECT_EQ(visual->PhaseQueue().QueuedCommands().size(), 3u);
}

TEST_F(BIVAnimationPhaseManagerTest, AVisualHitInTwoRemovalsWithFallsBetweenHoldsNeither) {
    MakeBoard("n3 R\n.  G\n.  B\n.  Y");
    Diz* nesting = board->GetDiz({0, 3});
    Diz* red = board->GetDiz({1, 3});
    BoardItemVisual* nestingVisual = nesting->Visuals();
    BoardItemVisual* redVisual = red->Visuals();
    // One turn: the nesting diz loses a layer, falls, loses another while the
    // red diz breaks beside it, and falls again. The second removal must not
    // wait for the nesting diz's last fall, which waits for that removal.
    SwipeMatchAttacker match;
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    Hit(nesting, match);
    board->ResetResettersForNewAttackPhase();
    Fall(nesting, {0, 2});
    Break(red);
    Hit(nesting, match);
    auto secondRemoval = Phases().MostRecentPhaseQueued();
    ASSERT_TRUE(secondRemoval->ContainsVisual(nestingVisual));
    ASSERT_TRUE(secondRemoval->ContainsVisual(redVisual));
    board->ResetResettersForNewAttackPhase();
    Fall(nesting, {0, 1});
    Phases().TriggerAllAnimationPhases();

    To(5.0);
    EXPECT_TRUE(secondRemoval->IsPhaseComplete());
    EXPECT_FALSE(redVisual->GetGameObject()->ActiveSelf());
    EXPECT_EQ(nestingVisual->QueuedMoveGroupCount(), 0u);
    EXPECT_FALSE(nesting->IsVisualAnimating());
    EXPECT_FALSE(nestingVisual->IsVisualNotBlockingNextRemovalPhase());
}

TEST_F(BIVAnimationPhaseManagerTest, DestroyedVisualsNeverHoldAPhase) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Purging null visual via complete check!");
    MakeBoard("R G");
    BoardItemVisual* visual = board->GetDiz({0, 0})->Visuals();
    auto phase = std::make_shared<BoardItemVisualAnimationPhase>(0, PhaseType::RemovalMatch);
    phase->AddVisualToPhase(visual);
    phase->AddVisualToPhase(visual);
    EXPECT_EQ(phase->VisualsInPhase().size(), 1u);
    EXPECT_FALSE(phase->IsPhaseComplete());
    engine::Object::DestroyImmediate(visual->GetGameObject());
    engine::ScopedLogCapture capture;
    EXPECT_TRUE(phase->IsPhaseComplete());
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, "Purging null visual via complete check!"));
    EXPECT_TRUE(phase->IsPhaseComplete());
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
}

// A fall waits for the removal phases of the batch before it, not for those
// recorded after it, though they share the batch's list of removal phases.
TEST_F(BIVAnimationPhaseManagerTest, AFallWaitsOnlyForTheRemovalsBeforeIt) {
    MakeBoard("R .\nG B");
    Diz* red = board->GetDiz({0, 1});
    Diz* blue = board->GetDiz({1, 0});
    Break(board->GetDiz({0, 0}));
    Fall(red, {0, 0});
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    blue->PerpBoardItemForHit(nullptr);
    {
        struct Slow : EmptyAttacker {
            float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return 2.0f; }
        } slow;
        Hit(blue, slow, AttackType::Match);
    }
    Phases().TriggerAllAnimationPhases();
    // The green diz shrinks for 0.35 s, the fall takes 0.14 s and its bounce
    // 0.4 s; the blue diz is still waiting to shrink.
    To(0.35 + 0.14 + 0.4 + 0.05);
    EXPECT_NEAR(WorldY(red), CellY({0, 0}), 0.01f);
    EXPECT_FALSE(red->IsVisualAnimating());
}

// Phases no one holds any more are used again: a long run of turns keeps a few,
// and a phase still held (here by the test) is never handed out again.
TEST_F(BIVAnimationPhaseManagerTest, PhasesAreReusedOnlyOnceNoOneHoldsThem) {
    MakeBoard("R\n.\nG");
    Diz* red = board->GetDiz({0, 2});
    Diz* green = board->GetDiz({0, 0});
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
    const auto held = Phases().MostRecentPhaseQueued();
    Phases().AddVisualToRecentlyQueuedPhase(green->Visuals());
    Phases().TriggerAllAnimationPhases();
    double now = 1.0;
    To(now);
    ASSERT_TRUE(held->IsPhaseComplete());
    for (int turn = 0; turn < 40; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const IntVector2 to{0, turn % 2 == 0 ? 1 : 2};
        Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
        Phases().AddVisualToRecentlyQueuedPhase(green->Visuals());
        Fall(red, to);
        for (const auto& phase : Phases().PhasesBatch()) {
            EXPECT_NE(phase, held);
            EXPECT_EQ(phase->VisualsInPhase().size(), 1u);
        }
        Phases().TriggerAllAnimationPhases();
        now += 1.0;
        To(now);
        EXPECT_NEAR(WorldY(red), CellY(to), 0.01f);
        // As when the visuals go back to their pools: the logs of what their
        // queues ran no longer hold the commands, nor those the phases.
        red->Visuals()->ClearCommandQueues();
        green->Visuals()->ClearCommandQueues();
    }
    EXPECT_EQ(held->Type(), PhaseType::RemovalMatch);
    EXPECT_EQ(held->PhaseIndex(), 0);
    // Two phases a turn, let go once they have played.
    EXPECT_LE(Phases().PhasesKept(), 6u);
}

}  // namespace
