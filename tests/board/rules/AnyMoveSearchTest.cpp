#include "board/rules/AnyMoveSearch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "engine/core/Random.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

using Answer = AnyMoveSearch::Answer;

// A random board of every kind the search reads: classic davi of four to six
// colours, power-up stand-ins when asked for, anchors, gemstones, nesting davi, empty cells
// and gaps, block, chain and ice tiles, soil and grass.
std::string RandomRows(bool withPowerUps) {
    const int width = engine::Random::Range(3, 9);
    const int height = engine::Random::Range(3, 9);
    const int colors = engine::Random::Range(4, 7);
    const char classic[] = {'R', 'G', 'B', 'Y', 'P', 'C'};
    const char* others[] = {".", "#", "a", "g", "n", "M", "H"};
    // A power-up next to any movable diz is a move: most boards go without.
    const int otherKinds = withPowerUps ? 7 : 5;
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::string token;
            if (engine::Random::Range(0, 100) < 16)
                token = others[engine::Random::Range(0, otherKinds)];
            else
                token = std::string(1, classic[engine::Random::Range(0, colors)]);
            if (token != "." && token != "#") {
                const int tile = engine::Random::Range(0, 100);
                token += tile < 4 ? "^" : tile < 7 ? "*" : tile < 9 ? "~" : "";
            }
            if (token != "#") {
                const int ground = engine::Random::Range(0, 100);
                token += ground < 3 ? "s" : ground < 5 ? "r" : "";
            }
            rows += (x ? " " : "") + token;
        }
        rows += "\n";
    }
    return rows;
}

// Some classic davi take a colour of several flags, or none: the search's
// colour rules are not an equivalence then, and must still agree.
void MixInOddColours(GameBoard& board) {
    const DizColor odd[] = {DizColor::Red | DizColor::Blue, DizColor::ALL_COLORS,
                            DizColor::Green | DizColor::Yellow, DizColor::None};
    board.ItemPicker().ForeachDiz([&odd](Diz& diz) {
        if (diz.GetBoardItemType() == BoardItemType::ClassicDiz &&
            engine::Random::Range(0, 100) < 6)
            diz.SetDizColor(odd[engine::Random::Range(0, 4)]);
    });
}

bool FullSearchFindsAMove(GameBoard& board) {
    std::vector<BoardItemPotentialMatch> moves;
    GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(&board, moves);
    return !moves.empty();
}

class AnyMoveSearchTest : public solvane::testing::StandInPowerUpFixture {
protected:
    Answer Ask(GameBoard& onBoard) {
        return search.Search(onBoard, PaintedBoardMatches::GetAllShapes());
    }
    void DropBoard() {
        board->DeInitialize();
        Step();
        board = nullptr;
    }

    AnyMoveSearch search;
};

TEST_F(AnyMoveSearchTest, AgreesWithTheFullSearchOnSeededBoards) {
    constexpr int BOARDS = 300;
    engine::Random::InitState(20261228);
    int withMove = 0;
    for (int i = 0; i < BOARDS; ++i) {
        const std::string rows = RandomRows(i % 4 == 0);
        SCOPED_TRACE(rows);
        MakeBoard(rows);
        if (i % 2 == 1)
            MixInOddColours(*board);
        const bool expected = FullSearchFindsAMove(*board);
        // The same tables answer board after board, of every size.
        const Answer answer = Ask(*board);
        ASSERT_NE(answer, Answer::Undecided);
        EXPECT_EQ(answer == Answer::HasMove, expected);
        EXPECT_EQ(board->ConnectionsAvailable(), expected);
        withMove += expected ? 1 : 0;
        DropBoard();
    }
    // The sample holds both kinds of board in numbers (most random boards
    // offer a move).
    EXPECT_GE(withMove, 20);
    EXPECT_GE(BOARDS - withMove, 20);
}

TEST_F(AnyMoveSearchTest, NamedBoards) {
    struct Case {
        const char* name;
        const char* rows;
        bool hasMove;
    };
    const Case cases[] = {
        {"nothing lines up", "R G B R\nY P C Y\nR G B R", false},
        {"a swap completes a row", "R G R\nG R G\nB Y B", true},
        {"a swap completes a column", "R G B\nG R Y\nR B G", true},
        {"a power-up beside a diz", "M G B\nY R P\nG B R", true},
        {"the only mover is chained", "R G R\nG R^ G\nB Y B", false},
        {"the only partner is blocked", "R G R\nG R* G\nB Y B", false},
        {"a gap between the pair", "R # R R\nG B Y P\nY P G B", false},
        {"a two by two after the swap", "R R G\nG R B\nR B Y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(c.rows);
        ASSERT_EQ(FullSearchFindsAMove(*board), c.hasMove) << "the case is wrongly drawn";
        EXPECT_EQ(Ask(*board), c.hasMove ? Answer::HasMove : Answer::NoMove);
        DropBoard();
    }
}

TEST_F(AnyMoveSearchTest, LeavesABoardWhoseDaviDisagreeWithTheirCellsToTheFullSearch) {
    MakeBoard("R G R\nG R G\nB Y B");
    Diz* diz = board->GetDiz({0, 0});
    ASSERT_NE(diz, nullptr);
    diz->AssignCurrentIndices({2, 2});
    EXPECT_EQ(Ask(*board), Answer::Undecided);
    // The turn's question still gets the full search's answer.
    diz->AssignCurrentIndices({0, 0});
    EXPECT_EQ(board->ConnectionsAvailable(), FullSearchFindsAMove(*board));
}

}  // namespace
