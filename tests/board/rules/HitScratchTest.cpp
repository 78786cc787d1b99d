#include <string>

#include <gtest/gtest.h>

#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "foundation/text/EnumUtils.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;

class HitScratchTest : public solvane::testing::StandInPowerUpFixture {
protected:
    std::string ClearedOrder() const {
        std::string order;
        for (const auto& cleared : director->cleared) {
            std::string name = cleared.type == BoardItemType::MeteorDiz ? "M" : "?";
            if (cleared.type == BoardItemType::ClassicDiz)
                name = KeloUtilities::EnumUtils::ToString(cleared.color).substr(0, 1);
            order += (order.empty() ? "" : " ") + name;
        }
        return order;
    }
    // A chain two levels deep: the left meteor breaks R and the right meteor,
    // whose own row attack then runs one level further down.
    std::string HitChain(HitScratch* scratch) {
        director->cleared.clear();
        MakeBoard("G . .\nM R M");
        SwipeMatchAttacker swipe;
        HitBoardItemViaAttacker(board, board->GetDiz({0, 0}), &swipe, AttackType::Undefined, false,
                                scratch)
            .Work();
        return ClearedOrder() + " | " + AsciiBoard::Describe(*board);
    }
};

TEST_F(HitScratchTest, ASharedScratchGivesTheSameChainAndIsReusedOnceWarm) {
    const std::string withoutScratch = HitChain(nullptr);
    EXPECT_EQ(withoutScratch, "R M M | G . .\n. . .");

    HitScratch scratch;
    EXPECT_EQ(HitChain(&scratch), withoutScratch);
    EXPECT_EQ(scratch.LevelCount(), 2u);
    EXPECT_EQ(scratch.LevelsInUse(), 0u);

    // Warm: the same chain again neither grows the stack nor sees the lists
    // left over from the last hit.
    EXPECT_EQ(HitChain(&scratch), withoutScratch);
    EXPECT_EQ(scratch.LevelCount(), 2u);
    EXPECT_EQ(scratch.LevelsInUse(), 0u);
}

TEST_F(HitScratchTest, APlainHitLeasesNoLevel) {
    MakeBoard("R G");
    HitScratch scratch;
    SwipeMatchAttacker swipe;
    HitBoardItemViaAttacker(board, board->GetDiz({1, 0}), &swipe, AttackType::Undefined, false,
                            &scratch)
        .Work();
    // A classic diz hit by a match has no chain targets but still leases its
    // level for collecting them; it is handed back at once.
    EXPECT_EQ(scratch.LevelsInUse(), 0u);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R .");
}

}  // namespace
