#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemUtil.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "foundation/input/MouseInputReceiver.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::AsciiBoard;

constexpr const char* METEOR = "Prefabs/Gameplay/Davi/MeteorDiz";

// Stands in for a row meteor: when it breaks it attacks every other diz of its
// row, listed from left to right.
class StandInMeteor : public Diz {
public:
    BoardItemType GetBoardItemType() const override { return BoardItemType::MeteorDiz; }
    DizColor GetDizColor() const override { return DizColor::None; }
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
    // Lists targets by column, without regard to distance or claims; sorting and pruning are left
    // to the hit routine. For "R G M B Y P" it gives R G B Y P. The meteor must still be on a
    // board here, as the board pointer and its own cell are used unchecked.
    void CollectBonusBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>& out) override {
        const GameBoard* board = OnGameBoard();
        for (int x = 0; x < board->BoardSize().x; ++x) {
            Diz* diz = board->GetDiz({x, CurrentIndices().y});
            // Empty cells give null, and leaving out the meteor itself keeps it from becoming its
            // own target.
            if (diz && diz != this)
                out.push_back(diz);
        }
    }
};

class HitBoardItemViaAttackerTest : public solvane::testing::BoardFixture {
protected:
    // The template is registered once the base fixture is up, and must be there before a test
    // draws an M on its board.
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Resources::RegisterTemplate(METEOR, [](engine::GameObject& root) {
            root.AddComponent<StandInMeteor>()->boardItemVisualsPrefabName = "AnchorDizVisual";
            root.AddComponent<engine::BoxCollider2D>();
            root.AddComponent<MouseInputReceiver>();
        });
    }
    void TearDown() override {
        // The base fixture is torn down first, so the meteor's template is still registered while
        // that happens.
        BoardFixture::TearDown();
        engine::Resources::UnregisterTemplate(METEOR);
    }
    // The cleared items in the order the director heard of them.
    std::string ClearedOrder() const {
        std::string order;
        for (const auto& cleared : director->cleared) {
            // A meteor becomes M, a classic diz the first letter of its colour name, and other
            // kinds a question mark.
            std::string name = cleared.type == BoardItemType::MeteorDiz ? "M" : "?";
            if (cleared.type == BoardItemType::ClassicDiz)
                name = KeloUtilities::EnumUtils::ToString(cleared.color).substr(0, 1);
            order += (order.empty() ? "" : " ") + name;
        }
        return order;
    }
};

// Items at equal distance keep the order in which the meteor listed them, which puts G before B
// and R before Y.
TEST_F(HitBoardItemViaAttackerTest, TargetsBreakNearestFirstAndBeforeTheirAttacker) {
    MakeBoard("R G M B Y P");
    SwipeMatchAttacker swipe;
    HitBoardItemViaAttacker(board, board->GetDiz({2, 0}), &swipe, AttackType::Undefined, false)
        .Work();
    // Listed R G B Y P; by distance G and B (1), then R and Y (2), then P (3).
    EXPECT_EQ(ClearedOrder(), "G B R Y P M");
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . . . .");
}

// G lies in the upper row, outside the reach of both meteors, and survives. Of the two M in the
// result the first is the meteor at column 2, and the second is the one hit at the start, which
// breaks last.
TEST_F(HitBoardItemViaAttackerTest, ChainsResolveDepthFirstAndNothingIsHitTwice) {
    MakeBoard("G . .\nM R M");
    SwipeMatchAttacker swipe;
    HitBoardItemViaAttacker(board, board->GetDiz({0, 0}), &swipe, AttackType::Undefined, false)
        .Work();
    // The first meteor claims R and the second meteor; the second finds R and
    // the first claimed by others and takes nothing more.
    EXPECT_EQ(ClearedOrder(), "R M M");
    EXPECT_EQ(AsciiBoard::Describe(*board), "G . .\n. . .");
}

TEST_F(HitBoardItemViaAttackerTest, APowerUpHitOpensARemovalPhaseAMatchDoesNot) {
    MakeBoard("R G\nB Y");
    SwipeMatchAttacker match;
    HitBoardItemViaAttacker(board, board->GetDiz({0, 0}), &match, AttackType::Undefined, false)
        .Work();
    // A match hit queues no phase of its own; the code that clears a match asks for the removal
    // phase before it starts hitting.
    EXPECT_EQ(board->PhaseManager().MostRecentPhaseQueued(), nullptr);
    DoubleTapAttacker tap;
    // Kept in a variable so that its type can be read before Work. Undefined falls back to the
    // attacker's type, here DoubleTap.
    HitBoardItemViaAttacker job(board, board->GetDiz({1, 0}), &tap, AttackType::Undefined, false);
    EXPECT_EQ(job.HitAttackType(), AttackType::DoubleTap);
    job.Work();
    ASSERT_NE(board->PhaseManager().MostRecentPhaseQueued(), nullptr);
    EXPECT_EQ(board->PhaseManager().MostRecentPhaseQueued()->Type(),
              BoardItemVisualAnimationPhase::PhaseType::RemovalPowerUp);
    // An override stands over the attacker's own type.
    EXPECT_EQ(
        HitBoardItemViaAttacker(board, nullptr, &tap, AttackType::Match, false).HitAttackType(),
        AttackType::Match);
}

TEST_F(HitBoardItemViaAttackerTest, MissingInputsOrAnItemOffTheBoardChangeNothing) {
    MakeBoard("R G");
    Diz* red = board->GetDiz({0, 0});
    SwipeMatchAttacker match;
    // Each of these three jobs lacks one input, in turn the attacker, the board and the item, and
    // Work returns without a hit.
    HitBoardItemViaAttacker(board, red, nullptr, AttackType::Undefined, false).Work();
    HitBoardItemViaAttacker(nullptr, red, &match, AttackType::Undefined, false).Work();
    HitBoardItemViaAttacker(board, nullptr, &match, AttackType::Undefined, false).Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G");
    HitBoardItemViaAttacker(board, red, &match, AttackType::Undefined, false).Work();
    // Clears the marks of the first hit, so that the next one is turned away because the diz has
    // left the board and not because it was already hit in this pass.
    board->ResetResettersForNewAttackPhase();
    // Recycled since: no longer on a board.
    HitBoardItemViaAttacker(board, red, &match, AttackType::Undefined, true).Work();
    EXPECT_EQ(director->cleared.size(), 1u);
    EXPECT_EQ(red->OnBoard(), nullptr);
}

// The first meteor is passed as the attacker without having been hit, so nobody has claimed it and
// pruning by claims would let it through. A separate check finds the attacker among the targets of
// the second meteor and drops that whole chain.
TEST_F(HitBoardItemViaAttackerTest, AChainNeverHitsItsOwnAttackerBack) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "it tried to attack it back");
    MakeBoard("M M");
    auto* first = dynamic_cast<Diz*>(board->GetDiz({0, 0}));
    auto* second = board->GetDiz({1, 0});
    engine::ScopedLogCapture capture;
    // The first meteor, unclaimed, attacks the second: whose row holds the first.
    HitBoardItemViaAttacker(board, second, first, AttackType::Undefined, false).Work();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "GAMESTATE When MeteorDiz[0,0] broke MeteorDiz[1,0] it tried "
                                  "to attack it back. No tag-backs!"));
    // The chain was dropped, the hit diz itself still broke.
    EXPECT_EQ(AsciiBoard::Describe(*board), "M .");
}

TEST_F(HitBoardItemViaAttackerTest, SortingAndPruningHelpers) {
    MakeBoard("R G B Y");
    std::vector<BoardItem*> items{board->GetDiz({3, 0}), board->GetDiz({0, 0}),
                                  board->GetDiz({2, 0}), board->GetDiz({1, 0})};
    // From (3,0) to (0,1) is 3 columns plus 1 row.
    EXPECT_EQ(BoardItemUtil::ManhattanDistance(*items[0], {0, 1}), 4);
    // Distances from column 1 are Y 2, R 1, B 1 and G 0. R and B tie and keep their input order,
    // which gives G R B Y.
    const auto sorted = BoardItemUtil::GetSortBoardItemListByManhattanDistance(items, {1, 0});
    EXPECT_EQ(sorted, (std::vector<BoardItem*>{items[3], items[1], items[2], items[0]}));
    EXPECT_EQ(items[0], board->GetDiz({3, 0}));  // the input is left alone

    EmptyAttacker mine;
    EmptyAttacker theirs;
    items[0]->SetHitClaimedByAttacker(&theirs);
    items[2]->SetHitClaimedByAttacker(&mine);
    // Y is now in the list twice, to show that pruning removes each occurrence.
    items.push_back(items[0]);
    // Claims are compared by attacker object, not by type. Y belongs to the other attacker and
    // goes; B is claimed by this one and stays, as do the unclaimed R and G, in their old order.
    BoardItemUtil::PruneClaimedItems(&mine, items);
    EXPECT_EQ(items, (std::vector<BoardItem*>{board->GetDiz({0, 0}), board->GetDiz({2, 0}),
                                              board->GetDiz({1, 0})}));
}

}  // namespace
