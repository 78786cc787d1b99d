/*
 * These tests drive a real board and follow the visuals through the animation phases it queues.
 * Falls and hits change the board model at once and only record animation; nothing plays until
 * TriggerAllAnimationPhases, after which To moves the clock to an absolute time and positions,
 * scales or colours are sampled there. The expected times are sums of step, removal and bounce
 * durations. Later tests cover tints, errors, recycling and the pooled board effects.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/pools/DeltaPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/PooledGameBoardEffect.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/PresentationFixture.h"

namespace {

using solvane::testing::ExpectThrows;

// Tolerance for a visual sampled around the end of a step. Visuals at rest are held to the tighter
// 1e-4.
constexpr float NEAR = 0.01f;

class BoardItemVisualTest : public solvane::testing::PresentationFixture {};

// Each step of one fall takes 0.7 times as long as the one before: 0.14, 0.098 and 0.0686 s,
// 0.3066 s in all. The bounce then needs 0.175 s to its lowest point and is over 0.4 s after the
// landing.
TEST_F(BoardItemVisualTest, StepsOfOneFallShortenAndEndWithABounce) {
    MakeBoard("R\n.\n.\n.");
    Diz* red = board->GetDiz({0, 3});
    BoardItemVisual* visual = red->Visuals();
    // Row 0 is the bottom of the column, so the diz goes down from row 3 one cell at a time.
    for (int row = 2; row >= 0; --row)
        Fall(red, {0, row});
    // Nothing interrupts the three steps, so they share a single group. The current duration is
    // that of the step recorded last.
    EXPECT_EQ(visual->QueuedMoveGroupCount(), 1u);
    EXPECT_NEAR(visual->CurrentMoveDuration(), 0.0686f, 1e-5f);
    EXPECT_EQ(visual->MoveIndex(), 3);
    // The item is in its cell at once; its visual was left where it was.
    EXPECT_FLOAT_EQ(red->GetTransform()->Position().y, CellY(0));
    // The visual stays at row 3 until the phases are triggered, while the model already stands in
    // row 0.
    EXPECT_FLOAT_EQ(WorldY(visual), CellY(3));
    EXPECT_TRUE(red->IsVisualAnimating());

    Phases().TriggerAllAnimationPhases();
    To(0.14);
    EXPECT_NEAR(WorldY(visual), CellY(2), NEAR);
    To(0.14 + 0.098);
    EXPECT_NEAR(WorldY(visual), CellY(1), NEAR);
    To(0.3066);
    EXPECT_NEAR(WorldY(visual), CellY(0), NEAR);
    To(0.3066 + 0.175);
    EXPECT_NEAR(WorldY(visual), CellY(0) - 0.035f, 0.004f);
    // The extra 0.01 s moves the sample just past the end of the bounce, where the visual must be
    // exactly at rest and free for a removal.
    To(0.3066 + 0.4 + 0.01);
    EXPECT_NEAR(WorldY(visual), CellY(0), 1e-4f);
    EXPECT_FALSE(red->IsVisualAnimating());
    EXPECT_TRUE(visual->IsAbleToStartRemovalPhase());
}

// The visual keeps its lists from turn to turn: a second fall plays from
// where the first one left it, with a bounce of its own.
TEST_F(BoardItemVisualTest, AVisualThatFallsInTwoTurnsLandsAndBouncesBothTimes) {
    MakeBoard("R\n.\n.\n.");
    Diz* red = board->GetDiz({0, 3});
    BoardItemVisual* visual = red->Visuals();
    // The start is an absolute time on the test's clock; stepsTime is the sum of the step
    // durations for the rows listed.
    struct Turn {
        const char* name;
        std::vector<int> rows;
        double start;
        double stepsTime;
    };
    // The first turn is over at 0.238 + 0.4 = 0.638 s, well before the second begins at 1.0. The
    // second turn's only step takes the full 0.14 s again, so the shortening does not carry over
    // from one turn to the next.
    const Turn turns[] = {
        {"first turn: two cells", {2, 1}, 0.0, 0.14 + 0.098},
        {"second turn: one cell", {0}, 1.0, 0.14},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        To(turn.start);
        for (int row : turn.rows)
            Fall(red, {0, row});
        const int rest = turn.rows.back();
        EXPECT_EQ(visual->QueuedMoveGroupCount(), 1u);
        Phases().TriggerAllAnimationPhases();
        To(turn.start + turn.stepsTime);
        EXPECT_NEAR(WorldY(visual), CellY(rest), NEAR);
        To(turn.start + turn.stepsTime + 0.175);
        EXPECT_NEAR(WorldY(visual), CellY(rest) - 0.035f, 0.004f);
        To(turn.start + turn.stepsTime + 0.4 + 0.01);
        EXPECT_NEAR(WorldY(visual), CellY(rest), 1e-4f);
        EXPECT_FALSE(red->IsVisualAnimating());
        // An empty list after each turn is what lets the next one count a single group again.
        EXPECT_EQ(visual->QueuedMoveGroupCount(), 0u);
        EXPECT_TRUE(visual->IsAbleToStartRemovalPhase());
    }
}

TEST_F(BoardItemVisualTest, AVisualStartsItsMoveCountAfreshForEachItem) {
    MakeBoard("R\n.\n.");
    Diz* red = board->GetDiz({0, 2});
    Fall(red, {0, 1});
    Fall(red, {0, 0});
    // The count has to be above zero first, or the check after Initialize would prove nothing.
    ASSERT_EQ(red->Visuals()->MoveIndex(), 2);
    // What a pooled visual goes through when a new board takes it.
    red->Visuals()->Initialize(red);
    EXPECT_EQ(red->Visuals()->MoveIndex(), 0);
}

// The removal between the two falls closes the first group of moves, so the second fall opens
// another. Played out, the first group lands at 0.14 s, the removal ends at 0.35 s and the second
// group lands at 0.49 s.
TEST_F(BoardItemVisualTest, AFallSplitByARemovalPlaysTwoGroupsAndBouncesOnlyAtTheEnd) {
    MakeBoard("R\n.\n.\nG");
    Diz* red = board->GetDiz({0, 3});
    BoardItemVisual* visual = red->Visuals();
    Fall(red, {0, 2});
    Break(board->GetDiz({0, 0}));  // the green diz shrinks for 0.35 s meanwhile
    Fall(red, {0, 1});
    EXPECT_EQ(visual->QueuedMoveGroupCount(), 2u);
    // Back to the full duration: a step that opens a new group is not shortened by the steps
    // before it.
    EXPECT_FLOAT_EQ(visual->CurrentMoveDuration(), 0.14f);

    Phases().TriggerAllAnimationPhases();
    // Starts above any cell so that the first sample replaces it. The samples from 0.15 s on fall
    // between the landing and the end of the removal, where a bounce of the first group would
    // show.
    float lowest = 1e9f;
    // The first group lands and waits for the removal, without a bounce.
    for (double t = 0.15; t < 0.34; t += 0.01) {
        To(t);
        lowest = std::min(lowest, WorldY(visual));
    }
    EXPECT_NEAR(lowest, CellY(2), 1e-4f);
    // The second one starts after the removal and bounces where the diz rests.
    To(0.35 + 0.14 + 0.175);
    EXPECT_LT(WorldY(visual), CellY(1) - 0.02f);
    // At 0.94 s the final bounce, which ends at 0.89 s, is over.
    To(0.35 + 0.14 + 0.45);
    EXPECT_NEAR(WorldY(visual), CellY(1), 1e-4f);
}

// The removal phase follows straight on the landing, so the visual goes from its move into the
// shrink with no bounce between.
TEST_F(BoardItemVisualTest, ADizMatchedRightAfterItLandsDoesNotBounce) {
    MakeBoard("R\n.");
    Diz* red = board->GetDiz({0, 1});
    BoardItemVisual* visual = red->Visuals();
    Fall(red, {0, 0});
    Break(red);
    Phases().TriggerAllAnimationPhases();
    float lowest = 1e9f;
    // Samples from the landing at 0.14 s to shortly before 0.3 s. A bounce would be close to its
    // lowest point, 0.035 below the cell, by the end of that span.
    for (double t = 0.14; t < 0.3; t += 0.01) {
        To(t);
        lowest = std::min(lowest, WorldY(visual));
    }
    EXPECT_GT(lowest, CellY(0) - 0.005f);
    // The landing at 0.14 s plus the 0.35 s shrink, with a small margin for the recycling.
    To(0.14 + 0.35 + 0.02);
    EXPECT_FALSE(visual->GetGameObject()->ActiveSelf());  // shrunk and recycled
}

// A nesting diz survives a hit with a layer left, so its visual stays with it
// where it landed: only whether a removal phase follows decides the bounce.
TEST_F(BoardItemVisualTest, ALandingBouncesUnlessARemovalPhaseFollows) {
    struct Case {
        const char* name;
        bool hitAfterLanding;
        bool bounces;
    };
    const Case cases[] = {
        {"landing, nothing after it", false, true},
        {"landing, then a hit it survives", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard("n2\n.");
        Diz* nesting = board->GetDiz({0, 1});
        BoardItemVisual* visual = nesting->Visuals();
        Fall(nesting, {0, 0});
        if (c.hitAfterLanding) {
            Break(nesting);
            // These make sure that the hit left the same diz with the same visual and one of its
            // two lives. Otherwise the missing bounce could be put down to the diz being gone.
            ASSERT_EQ(board->GetDiz({0, 0}), nesting);
            ASSERT_EQ(nesting->DamageControl()->livesRemaining, 1);
            ASSERT_EQ(nesting->Visuals(), visual);
        }
        // The clock runs on from case to case, so times are taken from here and not from zero.
        const double start = engine::Time::ElapsedTime();
        Phases().TriggerAllAnimationPhases();
        // The lowest point from the landing to the bottom of a bounce.
        const double landed = start + visual->CurrentMoveDuration();
        // There is only one step, so its duration is also the landing time. Sampling every 0.005 s
        // makes it unlikely that the lowest point slips between two samples.
        float lowest = 1e9f;
        for (double t = landed; t < landed + BoardItemVisual::BOUNCE_DOWN_DURATION + 0.02;
             t += 0.005) {
            To(t);
            lowest = std::min(lowest, WorldY(visual));
        }
        // Half the bounce depth separates the two outcomes: a real bounce goes well below it,
        // while a landing without one stays near the cell.
        const float bounceFloor = CellY(0) - BoardItemVisual::BOUNCE_DEPTH / 2;
        if (c.bounces)
            EXPECT_LT(lowest, bounceFloor);
        else
            EXPECT_GT(lowest, bounceFloor);
        // Lets whatever still plays run out before the board is taken down for the next case.
        To(landed + 1.0);
        board->DeInitialize();
    }
}

TEST_F(BoardItemVisualTest, ANewDizWaitsForItsTurnInTheColumnAndGrowsIn) {
    MakeBoard("R\n.");
    Diz* red = board->GetDiz({0, 1});
    BoardItemVisual* visual = red->Visuals();
    // The visual starts at nothing, so the growth to full size can be told from a scale that was
    // never touched.
    visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    // Three places in the queue at 0.14 s each give a wait of 0.42 s. The move then takes another
    // 0.14 s, so the diz lands at 0.56 s.
    visual->SetSpawningDelayForNewDavi(3);
    Fall(red, {0, 0});
    // Recording the fall uses up the delay, so a further step would not wait again.
    EXPECT_EQ(visual->SpawningDelayIndex(), 0);
    Phases().TriggerAllAnimationPhases();
    // Just before the wait ends the visual must have neither moved nor grown, hence the exact
    // comparisons.
    To(0.41);
    EXPECT_FLOAT_EQ(WorldY(visual), CellY(1));
    EXPECT_FLOAT_EQ(visual->GetTransform()->LocalScale().x, 0.0f);
    To(0.42 + 0.14 + 0.005);
    EXPECT_NEAR(WorldY(visual), CellY(0), NEAR);
    EXPECT_NEAR(visual->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(BoardItemVisualTest, AHitWithoutARemovalPhaseWaitsForALaterTurn) {
    MakeBoard("R~2 G");
    Tile* ice = board->GetTile({0, 0});
    BoardItemVisual* visual = ice->Visuals();
    // With a movement phase as the latest one, the hit finds no removal phase to join and its
    // visual is parked with the phase manager.
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::Movement);
    EmptyAttacker none;
    Hit(ice, none);
    // The model loses its life at once; only showing it is put off.
    EXPECT_EQ(ice->DamageControl()->livesRemaining, 1);
    EXPECT_EQ(Phases().ParkedVisualCount(), 1u);
    Phases().TriggerAllAnimationPhases();
    To(0.5);
    EXPECT_EQ(visual->QueuedRemovalCount(), 1u);  // still waiting
    EXPECT_EQ(Phases().ParkedVisualCount(), 1u);

    // The next turn's first removal phase takes it.
    Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalPowerUp);
    // Creating the removal phase is enough to take the visual out of parking, before anything is
    // triggered.
    EXPECT_EQ(Phases().ParkedVisualCount(), 0u);
    Phases().TriggerAllAnimationPhases();
    // Midway through the hit animation the tile is swollen to about 1.1 times its size. By 0.32 s
    // the animation is finished and the displayed lives have caught up with the model.
    To(0.5 + 0.15);
    EXPECT_NEAR(visual->GetTransform()->LocalScale().x, 1.1f, 0.02f);
    To(0.5 + 0.32);
    EXPECT_EQ(visual->QueuedRemovalCount(), 0u);
    EXPECT_EQ(visual->LivesShown(), 1);
    EXPECT_FALSE(visual->IsVisualNotBlockingNextRemovalPhase());
    // One life is left, so the visual stays on the board and is not recycled.
    EXPECT_TRUE(visual->GetGameObject()->ActiveSelf());
}

TEST_F(BoardItemVisualTest, TintsAndStates) {
    MakeBoard("R G");
    BoardItemVisual* visual = board->GetDiz({0, 0})->Visuals();
    engine::SpriteRenderer* sprite = visual->DisplaySprite();
    ASSERT_NE(sprite, nullptr);
    // The state changes at once, while the alpha takes time to follow: it is down to 0.25 by 0.2
    // s, and after Reset it is back at 1 by 0.4 s.
    visual->Dim();
    EXPECT_EQ(visual->VisualState(), BoardItemVisual::ItemState::Dimmed);
    To(0.2);
    EXPECT_NEAR(sprite->GetColor().a, 0.25f, 1e-4f);
    visual->Reset();
    To(0.4);
    EXPECT_EQ(visual->VisualState(), BoardItemVisual::ItemState::Default);
    EXPECT_NEAR(sprite->GetColor().a, 1.0f, 1e-4f);
    visual->SetItemState(BoardItemVisual::ItemState::Default);
    EXPECT_EQ(visual->VisualState(), BoardItemVisual::ItemState::Default);
    visual->Highlight();
    EXPECT_EQ(visual->VisualState(), BoardItemVisual::ItemState::Highlighted);
}

TEST_F(BoardItemVisualTest, ContentAndPhaseErrors) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Unknown phase for Visual!");
    MakeBoard("R~ G");
    BoardItemVisual* ice = board->GetTile({0, 0})->Visuals();
    // Four lives are more than this tile has sprites for, and zero has none either. Both are
    // refused with an exception, whereas the unknown phase below is only logged.
    ExpectThrows<engine::InvalidOperationException>(
        [&] { ice->UpdateBasedOnLivesRemaining(4); },
        "Board Item Visual is missing the appropiate sprite for its health.");
    EXPECT_THROW(ice->UpdateBasedOnLivesRemaining(0), engine::InvalidOperationException);
    engine::ScopedLogCapture capture;
    ice->StartAnimationQueue(std::make_shared<BoardItemVisualAnimationPhase>(0, PhaseType::None));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Unknown phase for Visual!"));
}

TEST_F(BoardItemVisualTest, AVisualFromNoPoolIsDestroyedWhenRecycled) {
    MakeBoard("R G");
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    auto* visual = loose->AddComponent<BoardItemVisual>();
    // The handle turns false once its object is destroyed, which the plain pointer could not show.
    engine::Ref<engine::GameObject> handle(loose);
    visual->Recycle();
    // The check comes one frame later, to give the destruction time to take effect.
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(BoardItemVisualTest, ABoardEffectIsTakenOnceIntoTheEffectsLayer) {
    MakeBoard("R G");
    // An empty template is enough, since the test looks at pooling and placement and not at the
    // effect itself. It is removed again at the end because the registry outlives the test.
    engine::Resources::RegisterTemplate("Prefabs/Gameplay/Effects/TestSparks",
                                        [](engine::GameObject&) {});
    PooledGameBoardEffect effect(board, "TestSparks", 4);
    EXPECT_EQ(effect.PoolKey(), "Prefabs/Gameplay/Effects/TestSparks");
    // The pool does not exist until an object is first asked for.
    EXPECT_EQ(effect.Pool(), nullptr);
    engine::GameObject* object = effect.PooledObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(effect.PooledObject(), object);
    // The object handed out counts as spawned and the others wait in the pool; together they make
    // up the 4 that were asked for.
    EXPECT_EQ(effect.Pool()->Size() + effect.Pool()->SpawnedCount(), 4);
    // The effect arrives switched off, already in its layer and at full scale, so it is up to the
    // caller to show it.
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform()->Parent(),
              board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects));
    EXPECT_EQ(object->GetTransform()->LocalScale(), engine::Vector3::One());
    engine::Resources::UnregisterTemplate("Prefabs/Gameplay/Effects/TestSparks");
}

}  // namespace
