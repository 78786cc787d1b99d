/*
 * Sends hits at small boards drawn as text to pin how a tile changes what happens to the diz in
 * its cell. A chain (^) takes the hit in the diz's place, a block (*) keeps its diz out of play,
 * and ice (~) wears down with the matches made in its cell. Hits go through
 * HitBoardItemViaAttacker, and the result is mostly read back as text from AsciiBoard. Marks and
 * immunities last for one attack phase, so tests call ResetResettersForNewAttackPhase before a hit
 * that belongs to the next one.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/BoardSpace.h"
#include "board/model/CoveringTile.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/core/EmptyCommand.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

using solvane::testing::AsciiBoard;

// A power-up stand-in whose targets wait a given time before they break.
class DelayedAttacker : public IAttacker {
public:
    explicit DelayedAttacker(float delay) : _delay(delay) {}
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
    // The same delay for whatever target is asked about, so the 0.5 s that one test passes in can
    // be followed from the block to the gem.
    float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return _delay; }
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem*) const override {
        return std::make_shared<KeloDesignPatterns::Command::EmptyCommand>();
    }

private:
    float _delay;
};

class TileRulesTest : public solvane::testing::BoardFixture {
protected:
    // The attack type is Undefined for each hit, so tests differ only in the attacker, the item
    // and force. Work carries the hit out before it returns, and the board can be checked straight
    // after.
    void HitWith(IAttacker& attacker, BoardItem* item, bool force = false) {
        HitBoardItemViaAttacker(board, item, &attacker, AttackType::Undefined, force).Work();
    }
};

TEST_F(TileRulesTest, ChainedAndBlockedDaviTakePartDifferently) {
    MakeBoard("R^ G* B");
    const Diz* chained = board->GetDiz({0, 0});
    const Diz* blocked = board->GetDiz({1, 0});
    const Diz* free = board->GetDiz({2, 0});
    EXPECT_TRUE(chained->IsChainedViaTile());
    EXPECT_FALSE(chained->IsBlockedViaTile());
    EXPECT_TRUE(blocked->IsBlockedViaTile());
    EXPECT_TRUE(board->GetBoardSpace({1, 0})->IsBlockedViaTile());
    // The tile that does the blocking does not count as blocked itself; the diz and the space in
    // its cell do.
    EXPECT_FALSE(board->GetTile({1, 0})->IsBlockedViaTile());
    // Neither takes a touch; the chained one can still be matched, and is a
    // power-up target, the blocked one neither.
    EXPECT_FALSE(chained->IsInteractable());
    EXPECT_FALSE(blocked->IsInteractable());
    EXPECT_TRUE(free->IsInteractable());
    EXPECT_TRUE(chained->CanBeMatched());
    EXPECT_FALSE(blocked->CanBeMatched());
    EXPECT_TRUE(Diz::StandardPowerUpMatchPredicate(*chained));
    EXPECT_FALSE(Diz::StandardPowerUpMatchPredicate(*blocked));
}

TEST_F(TileRulesTest, AHitOnAChainedDizGoesToItsChain) {
    MakeBoard("R^2 G");
    Diz* red = board->GetDiz({0, 0});
    Tile* chain = board->GetTile({0, 0});
    SwipeMatchAttacker match;
    // The hit is aimed at the diz but paid for by the chain: its lives go from 2 to 1, and the diz
    // is not even marked as broken.
    HitWith(match, red);
    EXPECT_EQ(board->GetDiz({0, 0}), red);
    EXPECT_EQ(chain->DamageControl()->livesRemaining, 1);
    EXPECT_FALSE(red->AlreadyBrokenThisCascade());

    // The second hit comes in a new phase and takes the last life. The chain goes and the diz
    // stays, because this hit too was spent on the chain.
    board->ResetResettersForNewAttackPhase();
    HitWith(match, red);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G");
    // What the chain held is spared by power-ups for the rest of the phase.
    EXPECT_TRUE(red->isImmuneFromPowerUpAttacksThisCascade);
    EXPECT_FALSE(Diz::StandardPowerUpMatchPredicate(*red));
    // The immunity ends with the phase: after the reset the same diz is a power-up target again.
    board->ResetResettersForNewAttackPhase();
    EXPECT_TRUE(Diz::StandardPowerUpMatchPredicate(*red));
}

TEST_F(TileRulesTest, AChainClaimedByAnotherAttackerTakesNothing) {
    MakeBoard("R^ G");
    Diz* red = board->GetDiz({0, 0});
    Tile* chain = board->GetTile({0, 0});
    SwipeMatchAttacker first;
    SwipeMatchAttacker second;
    // Both attackers are of the same class, so the claim is tied to the attacker object and not to
    // its type.
    chain->PerpBoardItemForHit(&first);
    HitWith(second, red);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R^ G");
    EXPECT_FALSE(chain->AlreadyHitThisCascade());
    // The claim's owner does reach it.
    board->ResetResettersForNewAttackPhase();
    chain->PerpBoardItemForHit(&first);
    HitWith(first, red);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G");
}

TEST_F(TileRulesTest, ABlockedDizSurvivesHitsUntilForced) {
    MakeBoard("R* G");
    Diz* red = board->GetDiz({0, 0});
    DelayedAttacker blast(0.0f);
    HitWith(blast, red);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R* G");
    board->ResetResettersForNewAttackPhase();
    // Force reaches the diz through the block but leaves the block standing: the result is \".*\",
    // an empty cell that is still covered.
    HitWith(blast, red, true);
    EXPECT_EQ(AsciiBoard::Describe(*board), ".* G");
}

TEST_F(TileRulesTest, ABrokenBlockFreesAndBreaksATrappedGemstoneWithItsOwnDelay) {
    MakeBoard("g* R");
    Diz* gem = board->GetDiz({0, 0});
    auto* block = dynamic_cast<CoveringTile*>(board->GetTile({0, 0}));
    ASSERT_NE(block, nullptr);
    // Taken before the hit, because afterwards the board no longer holds the gem and its cell is
    // empty.
    BoardItemVisual* gemVisual = gem->Visuals();
    DelayedAttacker blast(0.5f);
    HitWith(blast, block);
    // Both broke in this phase, the gem with the tile as its attacker.
    EXPECT_EQ(AsciiBoard::Describe(*board), ". R");
    EXPECT_FLOAT_EQ(block->StackedDelayFromAttacker(), 0.5f);
    ASSERT_EQ(director->cleared.size(), 2u);
    // The order matters: the block is cleared first, and the gem follows as a result of that
    // break.
    EXPECT_EQ(director->cleared[0].type, BoardItemType::BlockTile);
    EXPECT_EQ(director->cleared[1].type, BoardItemType::TrappedGemstoneDiz);

    // The gem's break waits for the block's delay, then shrinks for 0.35 s (a
    // back-in ease: it swells a little before it goes).
    board->PhaseManager().TriggerAllAnimationPhases();
    // The gem starts at 0.5 s and ends at 0.85 s. At 0.45 it still has full size, at 0.8 it is 0.3
    // s into the shrink and below 0.7, and by 1.0 its object is inactive.
    app->AdvanceTo(0.45);
    EXPECT_FLOAT_EQ(gemVisual->GetTransform()->LocalScale().x, 1.0f);
    app->AdvanceTo(0.8);
    EXPECT_LT(gemVisual->GetTransform()->LocalScale().x, 0.7f);
    app->AdvanceTo(1.0);
    EXPECT_FALSE(gemVisual->GetGameObject()->ActiveSelf());
}

TEST_F(TileRulesTest, AMatchNextToABlockBreaksItAndFreesItsDiz) {
    MakeBoard("R G*");
    SwipeMatchAttacker match;
    // Only the R is hit; the block breaks as its neighbour. Unlike the trapped gemstone, the G
    // outlives its block, and both the diz and its space are then immune to power-ups for this
    // phase.
    HitWith(match, board->GetDiz({0, 0}));
    EXPECT_EQ(AsciiBoard::Describe(*board), ". G");
    EXPECT_TRUE(board->GetDiz({1, 0})->isImmuneFromPowerUpAttacksThisCascade);
    EXPECT_TRUE(board->GetBoardSpace({1, 0})->isImmuneFromPowerUpAttacksThisCascade);
}

TEST_F(TileRulesTest, IceWithTwoLivesBreaksOnTheSecondMatchInItsCell) {
    MakeBoard("R~2 G\nB Y");
    SwipeMatchAttacker match;
    // The last row of text is y = 0, so (0, 1) is the R at the top left. The hit removes it and
    // takes one of the ice's two lives; a tile with one life left is drawn without a digit.
    HitWith(match, board->GetDiz({0, 1}));
    EXPECT_EQ(AsciiBoard::Describe(*board), ".~ G\nB Y");
    EXPECT_EQ(board->GetTile({0, 1})->DamageControl()->livesRemaining, 1);
    // A new diz in the cell breaks in a later phase.
    board->ResetResettersForNewAttackPhase();
    // Moves the B from (0, 0) up into the emptied ice cell. The next hit removes it together with
    // the last life, which leaves both cells of column 0 empty.
    board->SwapDizIndices(board->GetDiz({0, 0}), {0, 1}, false);
    HitWith(match, board->GetDiz({0, 1}));
    EXPECT_EQ(AsciiBoard::Describe(*board), ". G\n. Y");
}

TEST_F(TileRulesTest, ACoveringTileIsAnAirplaneTargetOnlyForWhatItCovers) {
    struct Case {
        std::vector<GoalData> goals;
        bool target;
    };
    // What counts is an unmet goal by kind that names something other than the block itself. The
    // goal need not match the diz really underneath: AnchorDiz makes the block a target although
    // the cell holds a plain R.
    const Case cases[] = {
        {{}, false},
        {{GoalData::ViaColor(5, DizColor::Red)}, false},  // no goal by kind
        {{GoalData::ViaColor(5, DizColor::Red),
          GoalData::ViaBoardItemType(3, BoardItemType::AnchorDiz)},
         true},
        {{GoalData::ViaBoardItemType(3, BoardItemType::ClassicDiz)}, true},
        {{GoalData::ViaBoardItemType(3, BoardItemType::EmptyBoardSpace)}, true},
        {{GoalData::ViaBoardItemType(3, BoardItemType::BlockTile)}, false},
        {{GoalData::ViaBoardItemType(0, BoardItemType::ClassicDiz)}, false},  // already met
    };
    for (const Case& c : cases) {
        MakeBoard("R* G", c.goals);
        auto* block = dynamic_cast<CoveringTile*>(board->GetTile({0, 0}));
        IAirplaneTarget::TargetPool pool;
        block->AirplaneTargetCandidates(nullptr, pool);
        EXPECT_EQ(pool.contains(block), c.target) << c.goals.size();
        EXPECT_LE(pool.size(), 1u);
        // MakeBoard runs once for each case, so this round's board is destroyed at once and does
        // not linger beside the next.
        engine::Object::DestroyImmediate(board->GetGameObject());
    }
}

TEST_F(TileRulesTest, TilesHaveNoColour) {
    MakeBoard("R~ G");
    // Reading a tile's colour is allowed and gives None, while setting one throws.
    Tile* ice = board->GetTile({0, 0});
    EXPECT_EQ(ice->GetDizColor(), DizColor::None);
    ExpectThrows<engine::NotSupportedException>([&] { ice->SetDizColor(DizColor::Red); },
                                                "Can't set basic tile colors.");
}

}  // namespace
