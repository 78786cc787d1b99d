#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/DamageControlForBoardItems.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "foundation/text/EnumUtils.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;

// Chain reactions through the one hit routine, with a row meteor (M) and a
// blast of the eight cells around it (H) standing in for the power-ups.
class HitRoutineTest : public solvane::testing::StandInPowerUpFixture {
protected:
    void Hit(BoardItem* item) {
        SwipeMatchAttacker swipe;
        HitBoardItemViaAttacker(board, item, &swipe, AttackType::Undefined, false).Work();
    }

    // The colours (or kinds, for colourless davi) cleared so far, in order.
    std::vector<std::string> Cleared() const {
        std::vector<std::string> names;
        for (const auto& c : director->cleared)
            names.push_back(c.color == DizColor::None
                                ? std::string(*KeloUtilities::EnumUtils::GetName(c.type))
                                : std::string(*KeloUtilities::EnumUtils::GetName(c.color)));
        return names;
    }
};

TEST_F(HitRoutineTest, TargetsBreakNearestFirstAndBeforeTheirAttacker) {
    MakeBoard("R G M B Y");
    Hit(board->GetDiz({2, 0}));
    EXPECT_EQ(Cleared(), (std::vector<std::string>{"Green", "Blue", "Red", "Yellow", "MeteorDiz"}));
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . . .");
}

TEST_F(HitRoutineTest, AChainResolvesDepthFirstAndLeavesTheFirstAttackersClaims) {
    MakeBoard(
        "R G B Y\n"
        "M H P C");
    Hit(board->GetDiz({0, 0}));
    // The meteor claims H, P and C; H fires first (nearest) on what is left
    // around it, but not on P, which the meteor claimed, nor on the meteor.
    EXPECT_EQ(Cleared(), (std::vector<std::string>{"Green", "Blue", "Red", "BlackholeDiz", "Purple",
                                                   "Cyan", "MeteorDiz"}));
    EXPECT_EQ(AsciiBoard::Describe(*board),
              ". . . Y\n"
              ". . . .");
}

TEST_F(HitRoutineTest, AClaimOfAnotherAttackerHoldsUntilTheReset) {
    MakeBoard("M R G B");
    Diz* green = board->GetDiz({2, 0});
    // Another attacker of this pass has already claimed the green diz.
    EmptyPowerUpAttacker other;
    green->PerpBoardItemForHit(&other);
    Hit(board->GetDiz({0, 0}));
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . G .");
    EXPECT_EQ(green->HitClaimedByAttacker(), &other);
    EXPECT_FALSE(green->AlreadyHitThisCascade());

    board->ResetResettersForNewAttackPhase();
    EXPECT_EQ(green->HitClaimedByAttacker(), nullptr);
    EXPECT_FALSE(green->AlreadyPreparedForHitThisCascade());
    Hit(green);
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . .");
}

TEST_F(HitRoutineTest, AnItemIsHitOncePerPass) {
    MakeBoard("n3 R");
    Diz* nesting = board->GetDiz({0, 0});
    Hit(nesting);
    Hit(nesting);
    EXPECT_EQ(nesting->DamageControl()->livesRemaining, 2);
    board->ResetResettersForNewAttackPhase();
    Hit(nesting);
    EXPECT_EQ(nesting->DamageControl()->livesRemaining, 1);
}

}  // namespace
