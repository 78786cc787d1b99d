#include <string>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/BoardSpace.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/NestingDiz.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "foundation/input/MouseInputReceiver.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/NestingDizVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;

constexpr const char* BABY_BOMB = "Prefabs/Gameplay/Davi/BabyBombDiz";

// Stands in for the baby bomb power-up: a colourless diz of its kind.
class StandInBabyBomb : public Diz {
public:
    BoardItemType GetBoardItemType() const override { return BoardItemType::BabyBombDiz; }
    DizColor GetDizColor() const override { return DizColor::None; }
};

class NestingDizTest : public solvane::testing::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Resources::RegisterTemplate(BABY_BOMB, [](engine::GameObject& root) {
            // Borrows the visual of another diz, so no prefab of its own is needed.
            root.AddComponent<StandInBabyBomb>()->boardItemVisualsPrefabName = "AnchorDizVisual";
            root.AddComponent<engine::BoxCollider2D>();
            root.AddComponent<MouseInputReceiver>();
        });
    }
    void TearDown() override {
        // The base fixture cleans up first, while the template is still registered.
        BoardFixture::TearDown();
        engine::Resources::UnregisterTemplate(BABY_BOMB);
    }

    void Match(BoardItem* item) {
        // A removal phase has to be open before the hit, so that the break's animation has a phase
        // to join.
        board->PhaseManager().CreateNewAnimationPhaseIfNeeded(
            BoardItemVisualAnimationPhase::PhaseType::RemovalMatch);
        SwipeMatchAttacker match;
        HitBoardItemViaAttacker(board, item, &match, AttackType::Undefined, false).Work();
    }
};

TEST_F(NestingDizTest, ItsLastLayerLeavesABabyBombThatItsBreakReveals) {
    MakeBoard("n R");
    Diz* nesting = board->GetDiz({0, 0});
    // Kept from before the hit, because the nest is off the board afterwards and its visual is
    // checked later.
    BoardItemVisual* nestingVisual = nesting->Visuals();
    ASSERT_NE(dynamic_cast<NestingDizVisual*>(nestingVisual), nullptr);
    Match(nesting);

    // The model changes at once: the bomb is already in the cell before any animation has run.
    Diz* bomb = board->GetDiz({0, 0});
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetBoardItemType(), BoardItemType::BabyBombDiz);
    EXPECT_EQ(bomb->GetGameObject()->Name(), "BabyBombDiz[0,0]");
    EXPECT_EQ(AsciiBoard::Describe(*board), "b R");
    // The fresh bomb is shielded from power-ups for the rest of the cascade that uncovered it.
    EXPECT_TRUE(bomb->isImmuneFromPowerUpAttacksThisCascade);
    EXPECT_FALSE(Diz::StandardPowerUpMatchPredicate(*bomb));
    EXPECT_FALSE(nesting->OnBoard());
    // One entry only: the nest counts as cleared, while the bomb that replaces it does not.
    ASSERT_EQ(director->cleared.size(), 1u);
    EXPECT_EQ(director->cleared[0].type, BoardItemType::NestingDiz);

    BoardItemVisual* bombVisual = bomb->Visuals();
    // The bomb waits at scale zero until the phases are triggered.
    EXPECT_FLOAT_EQ(bombVisual->GetTransform()->LocalScale().x, 0.0f);
    board->PhaseManager().TriggerAllAnimationPhases();
    Step();
    // The nesting diz vanishes at once and the bomb grows in its place.
    EXPECT_FALSE(nestingVisual->GetGameObject()->ActiveSelf());
    EXPECT_GT(bombVisual->GetTransform()->LocalScale().x, 0.0f);
    app->AdvanceTo(0.35);
    EXPECT_NEAR(bombVisual->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(NestingDizTest, ItsLayersAreItsLivesAndItsBreakWaitsForItsOwnAnimation) {
    MakeBoard("n3 R");
    auto* nesting = dynamic_cast<NestingDiz*>(board->GetDiz({0, 0}));
    ASSERT_NE(nesting, nullptr);
    // Starts with three lives: the first two hits leave 2 and then 1, with the same diz still in
    // its cell. The third hit, after the loop, breaks it.
    for (int layer = 3; layer > 1; --layer) {
        Match(nesting);
        EXPECT_EQ(nesting->DamageControl()->livesRemaining, layer - 1);
        EXPECT_EQ(board->GetDiz({0, 0}), nesting);
        EXPECT_FLOAT_EQ(nesting->StackedDelayFromAttacker(),
                        NestingDizVisual::DURATION_OF_BREAK_ANIMATION);
        // A new attack phase clears the delay, so the next round again expects exactly one
        // animation's length.
        board->ResetResettersForNewAttackPhase();
        EXPECT_FLOAT_EQ(nesting->StackedDelayFromAttacker(), 0.0f);
    }
    Match(nesting);
    EXPECT_EQ(AsciiBoard::Describe(*board), "b R");
}

TEST_F(NestingDizTest, ABreakingNeighbourTakesALayer) {
    MakeBoard("R n2 G");
    // The hit is on the red diz beside the nest. Its break costs the nest one of two layers, and a
    // single remaining layer is described without a number.
    Match(board->GetDiz({0, 0}));
    EXPECT_EQ(AsciiBoard::Describe(*board), ". n G");
    EXPECT_EQ(board->GetDiz({1, 0})->DamageControl()->livesRemaining, 1);
}

// A nesting diz that is no longer in its cell must not plant its bomb over the
// diz that is there now.
TEST_F(NestingDizTest, ADisplacedNestingDizLeavesNoBomb) {
    MakeBoard("n\nG");
    Diz* nesting = board->GetDiz({0, 1});
    Diz* green = board->GetDiz({0, 0});
    board->RemoveDiz({0, 1});
    // The nest now claims green's cell without being held there, so its break must leave that cell
    // as it is.
    nesting->AssignCurrentIndices({0, 0});
    Match(nesting);
    EXPECT_FALSE(nesting->OnBoard());
    EXPECT_EQ(AsciiBoard::Describe(*board), ".\nG");
    EXPECT_EQ(board->GetDiz({0, 0}), green);
}

TEST_F(NestingDizTest, AnAirplaneTargetWhileAGoalCountsNestsOrBombs) {
    struct Case {
        BoardItemType goalKind;
        int amount;
        bool target;
    };
    // A goal for either nests or bombs makes the nest a target, provided some are still wanted: an
    // amount of 0 does not count.
    const Case cases[] = {
        {BoardItemType::NestingDiz, 2, true},
        {BoardItemType::BabyBombDiz, 2, true},
        {BoardItemType::ClassicDiz, 2, false},
        {BoardItemType::NestingDiz, 0, false},
    };
    for (const Case& c : cases) {
        MakeBoard("n R", {GoalData::ViaBoardItemType(c.amount, c.goalKind)});
        auto* nesting = dynamic_cast<NestingDiz*>(board->GetDiz({0, 0}));
        IAirplaneTarget::TargetPool pool;
        nesting->AirplaneTargetCandidates(nullptr, pool);
        EXPECT_EQ(pool.contains(nesting), c.target);
        // Each case builds its own board, so the previous one is destroyed at once.
        engine::Object::DestroyImmediate(board->GetGameObject());
    }
}

}  // namespace
