#include "board/rules/IncrementalGlobSearch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "engine/core/Random.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

// Dense boards of few colours, so that globs are many and large, with some
// power-up stand-ins (which head globs of classic davi), empty cells and tiles.
std::string RandomRows() {
    const int width = engine::Random::Range(3, 10);
    const int height = engine::Random::Range(3, 10);
    const int colors = engine::Random::Range(2, 5);
    const char classic[] = {'R', 'G', 'B', 'Y'};
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int roll = engine::Random::Range(0, 100);
            std::string token = roll < 4 ? "M"
                                : roll < 8
                                    ? "."
                                    : std::string(1, classic[engine::Random::Range(0, colors)]);
            if (token != ".") {
                const int tile = engine::Random::Range(0, 100);
                token += tile < 3 ? "^" : tile < 5 ? "*" : "";
            }
            rows += (x ? " " : "") + token;
        }
        rows += "\n";
    }
    return rows;
}

// One change of the kinds a cascade pass makes: a diz changes colour (to one
// that shares bits with others, or to every colour), leaves its cell, moves
// into an empty one, swaps with a neighbour, starts or ends travelling; a
// cell's block or chain tile breaks.
void ChangeSomething(GameBoard& board) {
    const IntVector2 size = board.BoardSize();
    const IntVector2 cell{engine::Random::Range(0, size.x), engine::Random::Range(0, size.y)};
    Diz* diz = board.GetDiz(cell);
    const DizColor colors[] = {DizColor::Red, DizColor::Green, DizColor::Blue,
                               DizColor::Red | DizColor::Green, DizColor::ALL_COLORS};
    switch (engine::Random::Range(0, 7)) {
        case 0:
        case 5:
            if (diz)
                diz->SetDizColor(colors[engine::Random::Range(0, 5)]);
            break;
        case 6:
            if (board.GetTile(cell))
                board.RemoveTile(cell);
            break;
        case 1:
            if (diz)
                board.RemoveDiz(cell);
            break;
        case 2: {
            const IntVector2 other{std::min(cell.x + 1, size.x - 1), cell.y};
            if (diz && other != cell && board.GetDiz(other))
                board.SwapDizIndices(diz, other, true);
            break;
        }
        case 3:
            if (diz)
                diz->ItemIsUnRested();
            break;
        default:
            board.ItemPicker().ForeachDiz([](Diz& each) { each.ItemReachedFullRest(); });
            break;
    }
}

std::vector<IntVector2> CellsOf(const BoardItemGlob& glob) {
    std::vector<IntVector2> cells;
    for (const BoardItem* item : glob.ItemsWithinGlob())
        cells.push_back(item->CurrentIndices());
    return cells;
}

class IncrementalGlobSearchTest : public solvane::testing::StandInPowerUpFixture {
protected:
    // Searches again and compares with a whole-board search; records each
    // glob's shape test as the match step does. Returns the globs known.
    int SearchAndCompare() {
        search.Search(*board);
        const GameBoardGlobs whole(board);
        const auto& shapes = PaintedBoardMatches::GetAllShapes();
        const auto kept = search.Globs();
        EXPECT_EQ(kept.size(), whole.GlobsOnBoard().size());
        int known = 0;
        for (std::size_t i = 0; i < kept.size() && i < whole.GlobsOnBoard().size(); ++i) {
            const BoardItemGlob& expected = whole.GlobsOnBoard()[i];
            EXPECT_EQ(kept[i].OriginItem(), expected.OriginItem());
            EXPECT_EQ(CellsOf(kept[i]), CellsOf(expected));
            // The shape test finds on the kept glob (its box and grid) what it
            // finds on the plain one.
            std::vector<BoardItem*> expectedItems;
            const BoardItemMatchShape* expectedShape =
                GameBoardMatchUtilities::FindFirstCompatibleShape(&expectedItems, expected, shapes);
            std::vector<BoardItem*> keptItems;
            EXPECT_EQ(
                GameBoardMatchUtilities::FindFirstCompatibleShape(&keptItems, kept[i], shapes),
                expectedShape);
            EXPECT_EQ(keptItems, expectedItems);
            const bool fits = expectedShape != nullptr;
            if (search.KnownToFitNoShape(i)) {
                EXPECT_FALSE(fits) << "glob " << i << " was passed over but a shape fits it";
                ++known;
            } else {
                search.RecordShapeTest(i, fits);
            }
        }
        return known;
    }
    void DropBoard() {
        board->DeInitialize();
        Step();
        board = nullptr;
    }

    IncrementalGlobSearch search;
};

TEST_F(IncrementalGlobSearchTest, AgreesWithTheWholeBoardSearchPassAfterPass) {
    constexpr int BOARDS = 60;
    constexpr int CHANGES = 25;
    engine::Random::InitState(3517);
    int knownGlobs = 0;
    for (int i = 0; i < BOARDS; ++i) {
        const std::string rows = RandomRows();
        SCOPED_TRACE(rows);
        MakeBoard(rows);
        SearchAndCompare();
        for (int change = 0; change < CHANGES; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            ChangeSomething(*board);
            if (engine::Random::Range(0, 3) == 0)
                ChangeSomething(*board);
            knownGlobs += SearchAndCompare();
        }
        DropBoard();
    }
    // Globs that stood unchanged were passed over, many times.
    EXPECT_GT(knownGlobs, BOARDS);
}

TEST_F(IncrementalGlobSearchTest, AnUnchangedBoardNeedsNoShapeTestAgain) {
    // Two globs no shape fits (a red and a green L of three) and a yellow one
    // that a row of three fits.
    MakeBoard(
        "R R G B\n"
        "R G G Y\n"
        "B Y B B\n"
        "Y Y Y G");
    const auto knownColours = [this] {
        std::vector<DizColor> colours;
        for (std::size_t i = 0; i < search.Globs().size(); ++i) {
            if (search.KnownToFitNoShape(i))
                colours.push_back(search.Globs()[i].OriginItem()->GetDizColor());
        }
        return colours;
    };
    search.Search(*board);
    EXPECT_EQ(search.ChangedCellCount(), 16u);
    EXPECT_TRUE(knownColours().empty()) << "nothing is known of a first search";
    const auto& shapes = PaintedBoardMatches::GetAllShapes();
    int fitting = 0;
    for (std::size_t i = 0; i < search.Globs().size(); ++i) {
        const bool fits =
            GameBoardMatchUtilities::FindFirstCompatibleShape(nullptr, search.Globs()[i], shapes);
        fitting += fits ? 1 : 0;
        search.RecordShapeTest(i, fits);
    }
    ASSERT_EQ(search.Globs().size(), 3u);
    ASSERT_EQ(fitting, 1);

    search.Search(*board);
    EXPECT_EQ(search.ChangedCellCount(), 0u);
    EXPECT_EQ(knownColours(), (std::vector<DizColor>{DizColor::Red, DizColor::Green}));
    // Still known a search later, with no test in between.
    search.Search(*board);
    EXPECT_EQ(knownColours(), (std::vector<DizColor>{DizColor::Red, DizColor::Green}));

    // One red diz turns blue: the red glob is gone, the green one still known.
    board->GetDiz({0, 3})->SetDizColor(DizColor::Blue);
    search.Search(*board);
    EXPECT_EQ(search.ChangedCellCount(), 1u);
    EXPECT_EQ(search.Globs().size(), 2u);
    EXPECT_EQ(knownColours(), (std::vector<DizColor>{DizColor::Green}));

    // Forgotten, every cell counts as changed again.
    search.Forget();
    search.Search(*board);
    EXPECT_EQ(search.ChangedCellCount(), 16u);
    EXPECT_TRUE(knownColours().empty());
}

TEST_F(IncrementalGlobSearchTest, ADizOutOfItsCellIsSearchedTheWholeBoardWay) {
    MakeBoard("R R R\nG B G\nB G B");
    Diz* stray = board->GetDiz({1, 1});
    stray->AssignCurrentIndices({2, 2});
    search.Search(*board);
    const GameBoardGlobs whole(board);
    ASSERT_EQ(search.Globs().size(), whole.GlobsOnBoard().size());
    for (std::size_t i = 0; i < search.Globs().size(); ++i) {
        EXPECT_EQ(search.Globs()[i].ItemsWithinGlob(), whole.GlobsOnBoard()[i].ItemsWithinGlob());
        EXPECT_FALSE(search.KnownToFitNoShape(i));
    }
    stray->AssignCurrentIndices({1, 1});
}

}  // namespace
