/*
 * Checks what a hit does to a board item: who may claim it, how often it counts, how lives run
 * down, and in which order a break proceeds. The tests hit items through HitWith and open a new
 * attack phase with NewAttackPhase, because an unforced hit counts once per phase. The board
 * changes as soon as the hit is worked off, while the visual only queues its removals and plays
 * them once the animation phases are triggered and the app's time advances.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/model/BoardSpace.h"
#include "board/model/ClassicDiz.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/pools/DeltaPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/input/MouseInputReceiver.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

using Log = std::vector<std::string>;
using solvane::testing::AsciiBoard;

// A classic diz that writes each break step to a log, with what the board and
// its visual look like at that moment.
class ProbeDiz : public ClassicDiz {
public:
    // Static because the probes are created from a registered template and the test never
    // constructs one itself. While it is null nothing is logged.
    static inline Log* log = nullptr;

    // Writes before calling the base, so the entry shows the state that the base step finds and
    // not the one it leaves.
    void PreBreakActions(IAttacker* attacker) override {
        Write("pre-break");
        ClassicDiz::PreBreakActions(attacker);
    }
    void PostBreakActions(GameBoard* gameBoard, IntVector2 finalIndices,
                          IAttacker* attacker) override {
        Write("post-break at " + finalIndices.ToString());
        ClassicDiz::PostBreakActions(gameBoard, finalIndices, attacker);
    }
    void ClearIndicesAndRecylce() override {
        Write("leave cell");
        ClassicDiz::ClearIndicesAndRecylce();
    }
    // Logs after the base has finished and leaves out visual and cell.
    void OnDespawned() override {
        ClassicDiz::OnDespawned();
        if (log)
            log->push_back("back in pool");
    }

    void Write(const std::string& step) {
        if (!log)
            return;
        // Either pointer may be null in the middle of a break. "empty" stands for having no space
        // as well as for a space that holds something else.
        const BoardItemVisual* visual = Visuals();
        const BoardSpace* space = InBoardSpace();
        log->push_back(step + " | visual " + (visual ? "bound" : "detached") + " | cell " +
                       (space && space->HeldDiz() == this ? "holds it" : "empty"));
    }
};

class BoardItemHitTest : public solvane::testing::BoardFixture {
protected:
    // Works the hit off at once, so the board can be checked on the next line. With `force` the
    // hit also counts in a phase that has already hit the item.
    void HitWith(IAttacker& attacker, BoardItem* item, bool force = false) {
        HitBoardItemViaAttacker(board, item, &attacker, AttackType::Undefined, force).Work();
    }
    void NewAttackPhase() { board->ResetResettersForNewAttackPhase(); }
};

TEST_F(BoardItemHitTest, ABreakRunsItsStepsInOrder) {
    // Must be registered before MakeBoard, so that the board's classic davi are made as probes.
    // The cast below proves that they were.
    engine::Resources::RegisterTemplate(
        "Prefabs/Gameplay/Davi/ClassicDiz", [](engine::GameObject& root) {
            root.AddComponent<ProbeDiz>()->boardItemVisualsPrefabName = "ClassicDizVisual";
            root.AddComponent<engine::BoxCollider2D>();
            root.AddComponent<MouseInputReceiver>();
        });
    Log log;
    ProbeDiz::log = &log;
    MakeBoard("R G");
    auto* red = dynamic_cast<ProbeDiz*>(board->GetDiz({0, 0}));
    ASSERT_NE(red, nullptr);
    // Fetched before the hit, since the break detaches the visual and the diz can no longer lead
    // to it.
    BoardItemVisual* visual = red->Visuals();
    // Called in the middle of the break, so the count shows that the removal was queued before the
    // goal heard of it.
    director->onCleared = [&](BoardItemType type) {
        log.push_back(std::string("goal told of ") +
                      (type == BoardItemType::ClassicDiz ? "ClassicDiz" : "?") +
                      " | removal queued " + std::to_string(visual->QueuedRemovalCount()));
    };
    SwipeMatchAttacker match;
    HitWith(match, red);
    // The log is local to this test, so logging stops here; a probe despawned during teardown
    // would otherwise write to a vector that is gone.
    ProbeDiz::log = nullptr;

    // The visual is detached between the goal call and the post-break step, while the cell keeps
    // holding the diz until ClearIndicesAndRecylce runs in the base.
    const Log expected{
        "pre-break | visual bound | cell holds it",
        "goal told of ClassicDiz | removal queued 1",
        "post-break at [0, 0] | visual detached | cell holds it",
        "leave cell | visual detached | cell holds it",
        "back in pool",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(director->cleared.size(), 1u);
    EXPECT_FALSE(director->cleared[0].updateGoalVisuals);
    EXPECT_EQ(board->GetDiz({0, 0}), nullptr);
    // The visual lives on under the item's layer and plays the break later.
    EXPECT_EQ(visual->OnBoardItem(), nullptr);
    EXPECT_EQ(visual->GetTransform()->Parent(),
              board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Davi));
    EXPECT_TRUE(visual->GetGameObject()->ActiveSelf());
}

TEST_F(BoardItemHitTest, AHitOncePerPhaseUnlessForced) {
    MakeBoard("R~3 G");
    // The tile starts with 3 lives: the first hit leaves 2, the repeat in the same phase changes
    // nothing, and the forced hit goes straight to 0. The diz below stays unharmed.
    Tile* ice = board->GetTile({0, 0});
    DamageControlForBoardItems* lives = ice->DamageControl();
    ASSERT_NE(lives, nullptr);
    ASSERT_EQ(lives->livesRemaining, 3);
    EmptyPowerUpAttacker claw;
    HitWith(claw, ice);
    EXPECT_EQ(lives->livesRemaining, 2);
    HitWith(claw, ice);  // same phase: nothing more
    EXPECT_EQ(lives->livesRemaining, 2);
    HitWith(claw, ice, true);  // forced: broken whatever it had left
    EXPECT_EQ(lives->livesRemaining, 0);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G");
}

// Lives count down across attack phases; the visual shows the lives read when
// each hit was queued.
TEST_F(BoardItemHitTest, DamageControlOverSeveralAttackPhases) {
    MakeBoard("R~3 G");
    Tile* ice = board->GetTile({0, 0});
    BoardItemVisual* visual = ice->Visuals();
    EXPECT_EQ(visual->LivesShown(), 3);
    EmptyPowerUpAttacker claw;
    BIVAnimationPhaseManager& phases = board->PhaseManager();
    // Each hit opens a power-up removal phase; a falling pass comes between.
    for (int phase = 0; phase < 2; ++phase) {
        HitWith(claw, ice);
        // Without a new attack phase the next hit would be ignored, and the lives would stop at 2.
        NewAttackPhase();
        phases.CreateNewAnimationPhaseIfNeeded(BoardItemVisualAnimationPhase::PhaseType::Movement);
    }
    EXPECT_EQ(ice->DamageControl()->livesRemaining, 1);
    EXPECT_EQ(board->GetTile({0, 0}), ice);
    EXPECT_EQ(visual->QueuedRemovalCount(), 2u);  // two hits queued
    // The loop has already opened a fresh phase, so this hit takes the last life and breaks the
    // tile. The director hears of that break alone, not of the two hits before it.
    HitWith(claw, ice);
    EXPECT_EQ(board->GetTile({0, 0}), nullptr);
    EXPECT_EQ(visual->QueuedRemovalCount(), 3u);  // and the break
    EXPECT_EQ(director->cleared.size(), 1u);

    // Three removal phases, one per hit, with the two movement phases between them.
    EXPECT_EQ(phases.PhasesBatch().size(), 5u);

    // Played back, the hits show 2 and then 1 lives (0.3 s each), then the tile
    // shrinks away (0.35 s) and its visual goes back to its pool.
    phases.TriggerAllAnimationPhases();
    // The lives are already 0 in the model, but the visual still steps through them: 2 until 0.3
    // s, 1 until 0.6 s, then the shrinking until 0.95 s. The times checked lie inside the first
    // two spans and after the last. Nothing moves, so the movement phases add no time.
    app->AdvanceTo(0.1);
    EXPECT_EQ(visual->LivesShown(), 2);
    app->AdvanceTo(0.45);
    EXPECT_EQ(visual->LivesShown(), 1);
    EXPECT_NE(visual->DisplaySprite()->GetSprite().texturePath.find("Ice1"), std::string::npos);
    EXPECT_TRUE(visual->GetGameObject()->ActiveSelf());
    app->AdvanceTo(1.1);
    EXPECT_FALSE(visual->GetGameObject()->ActiveSelf());
    EXPECT_EQ(visual->GetPool()->SpawnedCount(), 0);
}

TEST_F(BoardItemHitTest, ClaimsBelongToOneAttackerPerPhase) {
    MakeBoard("R G");
    Diz* red = board->GetDiz({0, 0});
    // Two attackers of the same type, so claims must be told apart by the object and not by its
    // kind.
    EmptyAttacker first;
    EmptyAttacker second;
    red->PerpBoardItemForHit(&first);
    EXPECT_EQ(red->HitClaimedByAttacker(), &first);
    // A later claim is dropped silently and the first one stands. The claimed item remains free
    // for its own claimer only, until the reset opens it to others.
    red->PerpBoardItemForHit(&second);
    EXPECT_EQ(red->HitClaimedByAttacker(), &first);
    EXPECT_TRUE(red->IsFreeFromClaimedHit(&first));
    EXPECT_FALSE(red->IsFreeFromClaimedHit(&second));
    NewAttackPhase();
    EXPECT_TRUE(red->IsFreeFromClaimedHit(&second));
    red->PerpBoardItemForHit(&second);
    EXPECT_EQ(red->HitClaimedByAttacker(), &second);
}

TEST_F(BoardItemHitTest, AMatchBreakHitsWhatLiesAroundAndANoneBreakHitsNothing) {
    MakeBoard("G* .\nR~ G*");
    Diz* red = board->GetDiz({0, 0});
    SwipeMatchAttacker match;
    // The hit goes to the diz directly, so the tile in its cell does not take it. The break then
    // strips that tile and the `*` from both neighbours.
    HitWith(match, red);
    EXPECT_EQ(AsciiBoard::Describe(*board), "G .\n. G");

    MakeBoard("G* .\nR~ G*");
    Diz* other = board->GetDiz({0, 0});
    EmptyAttacker none;
    // The diz still breaks, but the tile in its cell and both `*` remain.
    HitWith(none, other);
    EXPECT_EQ(AsciiBoard::Describe(*board), "G* .\n.~ G*");
}

TEST_F(BoardItemHitTest, TypeMaskAndColourHelpers) {
    MakeBoard("R a");
    EXPECT_TRUE(BoardItem::AreTypesCompatible(BoardItemType::ALL_DAVI, BoardItemType::ClassicDiz));
    // Compatibility needs a shared bit, so None does not even match itself.
    EXPECT_FALSE(BoardItem::AreTypesCompatible(BoardItemType::None, BoardItemType::None));
    // Random is no wildcard here and does not match a concrete colour.
    EXPECT_FALSE(Diz::AreDizColorsCompatible(DizColor::Random, DizColor::Red));
    EXPECT_TRUE(board->GetDiz({0, 0})->HasColor());
    EXPECT_FALSE(board->GetDiz({1, 0})->HasColor());
    EXPECT_FALSE(board->GetBoardSpace({0, 0})->HasColor());
    // A space has no colour to set, and the call throws rather than being ignored.
    EXPECT_THROW(board->GetBoardSpace({0, 0})->SetDizColor(DizColor::Red),
                 engine::NotSupportedException);
}

}  // namespace
