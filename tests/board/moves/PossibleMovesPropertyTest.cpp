#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;

// What a search must leave as it was: every cell's diz, the diz's own idea of
// its cell, its object's name and position, and the removal mark of every item.
struct CellState {
    const Diz* diz;
    IntVector2 indices;
    std::string name;
    engine::Vector3 position;
    bool operator==(const CellState&) const = default;
};

struct BoardState {
    std::vector<CellState> cells;
    int marked = 0;
    bool operator==(const BoardState&) const = default;
};

BoardState Snapshot(GameBoard& board) {
    BoardState state;
    board.ItemPicker().ForeachDiz([&state](Diz& diz) {
        state.cells.push_back({&diz, diz.CurrentIndices(), diz.GetGameObject()->Name(),
                               diz.GetTransform()->LocalPosition()});
    });
    board.ItemPicker().ForeachBoardItem(
        [&state](BoardItem& item) { state.marked += item.MarkedForRemoval() ? 1 : 0; });
    return state;
}

// A random board: mostly classic davi of four or five colours, some power-up
// stand-ins, empty cells and gaps, some davi under chains or blocks.
std::string RandomRows() {
    const int width = engine::Random::Range(3, 10);
    const int height = engine::Random::Range(3, 10);
    const int colors = engine::Random::Range(4, 6);
    const char classic[] = {'R', 'G', 'B', 'Y', 'P'};
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int roll = engine::Random::Range(0, 100);
            std::string token;
            if (roll < 4)
                token = "M";
            else if (roll < 8)
                token = "H";
            else if (roll < 12)
                token = ".";
            else if (roll < 14)
                token = "#";
            else
                token = std::string(1, classic[engine::Random::Range(0, colors)]);
            if (token != "." && token != "#") {
                const int tile = engine::Random::Range(0, 100);
                token += tile < 4 ? "^" : tile < 7 ? "*" : "";
            }
            rows += (x ? " " : "") + token;
        }
        rows += "\n";
    }
    return rows;
}

bool IsPowerUp(const Diz& diz) {
    return AreTypesCompatible(diz.GetBoardItemType(), BoardItemType::ALL_POWERUPS);
}

bool IsMovable(const Diz& diz) {
    return diz.CanBeMatched() && diz.IsInteractable();
}

bool CanSetOff(GameBoard& board, const Diz& powerUp, const Diz& partner) {
    return IsPowerUp(powerUp) && powerUp.IsInteractable() &&
           board.CanPassThroughSpace(powerUp.CurrentIndices()) && IsMovable(partner);
}

// Brute force on a board without a ready match: some neighbouring pair sets
// off a power-up, or really swapping the pair makes the board hold a match.
bool SomeSwapWorks(GameBoard& board) {
    std::vector<Diz*> davi;
    board.ItemPicker().ForeachDiz([&davi](Diz& diz) { davi.push_back(&diz); });
    for (Diz* a : davi) {
        for (const IntVector2 step : {IntVector2{1, 0}, IntVector2{0, 1}}) {
            const IntVector2 cell = a->CurrentIndices() + step;
            Diz* b = board.IsValidIndices(cell) ? board.GetDiz(cell) : nullptr;
            if (!b)
                continue;
            if (CanSetOff(board, *a, *b) || CanSetOff(board, *b, *a))
                return true;
            if (!IsMovable(*a) || !IsMovable(*b))
                continue;
            const IntVector2 home = a->CurrentIndices();
            board.SwapDizIndices(a, cell, true);
            const bool makesMatch = !board.HasNoMatches();
            board.SwapDizIndices(a, home, true);
            if (makesMatch)
                return true;
        }
    }
    return false;
}

class PossibleMovesPropertyTest : public solvane::testing::StandInPowerUpFixture {
protected:
    void DropBoard() {
        board->DeInitialize();
        Step();
        board = nullptr;
    }
};

TEST_F(PossibleMovesPropertyTest, SearchesLeaveTheBoardAsFoundAndAgreeWithEachOther) {
    constexpr int BOARDS = 120;
    int boardsWithoutMatch = 0;
    int boardsWithMoves = 0;
    for (int i = 0; i < BOARDS; ++i) {
        const std::string rows = RandomRows();
        SCOPED_TRACE(rows);
        MakeBoard(rows);
        const BoardState before = Snapshot(*board);
        const std::string text = AsciiBoard::Describe(*board);

        std::vector<BoardItemPotentialMatch> moves;
        GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(board, moves);
        EXPECT_EQ(Snapshot(*board), before);
        const bool any = board->ConnectionsAvailable();
        EXPECT_EQ(Snapshot(*board), before);
        EXPECT_EQ(any, !moves.empty());
        EXPECT_EQ(AsciiBoard::Describe(*board), text);

        // Lists taken by a search still running are never shared: the second
        // search works in its own and finds the same.
        board->MoveSearchScratch().inUse = true;
        std::vector<BoardItemPotentialMatch> again;
        GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(board, again);
        EXPECT_EQ(again, moves);
        EXPECT_TRUE(board->MoveSearchScratch().inUse);
        board->MoveSearchScratch().inUse = false;

        if (board->HasNoMatches()) {
            ++boardsWithoutMatch;
            EXPECT_EQ(any, SomeSwapWorks(*board));
        }
        boardsWithMoves += any ? 1 : 0;
        DropBoard();
    }
    // The sample covers both kinds of board.
    EXPECT_GT(boardsWithoutMatch, BOARDS / 10);
    EXPECT_GT(boardsWithMoves, BOARDS / 10);
    EXPECT_LT(boardsWithMoves, BOARDS);
}

}  // namespace
