#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/core/Random.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

// Boards with tiles over some cells (a chain takes the hit meant for its diz, a
// covering tile makes what lies under it immune), nesting davi and power-up
// stand-ins whose hits set off more hits.
std::string RandomRows() {
    const int width = engine::Random::Range(3, 8);
    const int height = engine::Random::Range(3, 8);
    const char* kinds[] = {"R", "G", "B", "Y", "M", "H", "n2", "."};
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::string token = kinds[engine::Random::Range(0, 8)];
            if (token != "." && token != "n2") {
                const int tile = engine::Random::Range(0, 100);
                token += tile < 8 ? "^" : tile < 14 ? "~" : "";
            }
            rows += (x ? " " : "") + token;
        }
        rows += "\n";
    }
    return rows;
}

class AttackPhaseResetTest : public solvane::testing::StandInPowerUpFixture {
protected:
    BoardItem* RandomItem() {
        const IntVector2 size = board->BoardSize();
        const IntVector2 cell{engine::Random::Range(0, size.x), engine::Random::Range(0, size.y)};
        switch (engine::Random::Range(0, 3)) {
            case 0:
                return board->GetDiz(cell);
            case 1:
                return board->GetTile(cell);
            default:
                return board->GetBoardSpace(cell);
        }
    }

    // One of the ways a pass leaves an item with state of its attack phase.
    void SetSomeState() {
        BoardItem* item = RandomItem();
        if (!item)
            return;
        switch (engine::Random::Range(0, 4)) {
            case 0:
                item->PerpBoardItemForHit(&claimer);
                break;
            case 1:
                item->SetHitClaimedByAttacker(&claimer);
                break;
            case 2:
                item->MarkImmuneFromPowerUpAttacksThisCascade();
                break;
            default:
                HitBoardItemViaAttacker(board, item, &swipe, AttackType::Undefined, false).Work();
                break;
        }
    }

    // What a reset of every item of the grid leaves: none of them with state.
    void ExpectEveryItemOfTheGridReset() {
        board->ItemPicker().ForeachBoardItem(
            [](BoardItem& item) { EXPECT_FALSE(item.HasAttackPhaseState()) << item.Name(); });
    }

    EmptyPowerUpAttacker claimer;
    SwipeMatchAttacker swipe;
};

TEST_F(AttackPhaseResetTest, ResetsWhatAWalkOfTheWholeGridWouldReset) {
    constexpr int BOARDS = 40;
    constexpr int PHASES = 12;
    engine::Random::InitState(2291);
    int itemsReset = 0;
    for (int i = 0; i < BOARDS; ++i) {
        const std::string rows = RandomRows();
        SCOPED_TRACE(rows);
        MakeBoard(rows);
        for (int phase = 0; phase < PHASES; ++phase) {
            SCOPED_TRACE("phase " + std::to_string(phase));
            const int changes = engine::Random::Range(1, 6);
            for (int change = 0; change < changes; ++change)
                SetSomeState();
            itemsReset += static_cast<int>(board->ItemsAwaitingAttackPhaseReset());
            board->ResetResettersForNewAttackPhase();
            ExpectEveryItemOfTheGridReset();
        }
        board->DeInitialize();
        Step();
        board = nullptr;
    }
    // The phases did leave state behind for the resets to clear.
    EXPECT_GT(itemsReset, BOARDS * PHASES);
}

TEST_F(AttackPhaseResetTest, AnItemOutOfTheGridKeepsItsStateUntilAResetAfterItsReturn) {
    MakeBoard("R G\nB Y");
    Diz* red = board->GetDiz({0, 1});
    red->PerpBoardItemForHit(&claimer);
    red->MarkImmuneFromPowerUpAttacksThisCascade();
    board->RemoveDiz({0, 1});
    board->ResetResettersForNewAttackPhase();
    // The grid walk would not have met it either.
    EXPECT_EQ(red->HitClaimedByAttacker(), &claimer);
    EXPECT_TRUE(red->isImmuneFromPowerUpAttacksThisCascade);
    EXPECT_EQ(board->ItemsAwaitingAttackPhaseReset(), 1u);

    board->AddDiz({0, 1}, red);
    board->ResetResettersForNewAttackPhase();
    EXPECT_FALSE(red->HasAttackPhaseState());
    EXPECT_EQ(board->ItemsAwaitingAttackPhaseReset(), 0u);

    // Told again in a later phase, it is reset again.
    red->SetHitClaimedByAttacker(&claimer);
    EXPECT_EQ(board->ItemsAwaitingAttackPhaseReset(), 1u);
    board->ResetResettersForNewAttackPhase();
    EXPECT_EQ(red->HitClaimedByAttacker(), nullptr);
}

TEST_F(AttackPhaseResetTest, AnItemIsKeptOncePerPhaseHoweverOftenItIsTouched) {
    MakeBoard("R G B");
    Diz* green = board->GetDiz({1, 0});
    green->PerpBoardItemForHit(&claimer);
    green->SetHitClaimedByAttacker(&claimer);
    green->MarkImmuneFromPowerUpAttacksThisCascade();
    EXPECT_EQ(board->ItemsAwaitingAttackPhaseReset(), 1u);
}

}  // namespace
