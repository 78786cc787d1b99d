/*
 * Tests how match shapes are turned, laid over globs of davi and chosen by priority. Authored rows
 * are read top first, while grids and boards count rows from the bottom, and much of what is
 * checked here rests on that flip. A shape table is searched in order and the first shape that
 * fits wins, so the order of the table is part of its meaning. The shape test is also compared
 * with a plain trial of every placement, and the table loaded from the asset with the built-in
 * one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/ContentReader.h"
#include "board/level/LevelFormatException.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/board/level/TempResourceRoot.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using Rot = MatchShapeRotations;

// A grid drawn top row first, like the authored shapes.
std::vector<std::string> Draw(const Array2D<bool>& grid) {
    std::vector<std::string> rows;
    // Length0 is the width and Length1 the height, and row 0 is the bottom one, so counting y down
    // puts the top row first.
    for (int y = grid.Length1() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < grid.Length0(); ++x)
            row += grid.At(x, y) ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Fixes how an authored shape becomes grids. The L has its corner at the lower left; as drawn, the
// corner lies at the lower right under Clockwise, at the upper left under Counterclockwise and at
// the upper right under OneEighty. Anyone changing the turning should go by these pictures and not
// by the names.
TEST(MatchShapeTest, OrientationGridsOfAnL) {
    const auto shape = BoardItemMatchShape::FromRows(MatchShapeID::Elbo,
                                                     Rot::Normal | Rot::OneEighty | Rot::Clockwise,
                                                     BoardItemType::None, {"X..", "X..", "XXX"});
    using Rows = std::vector<std::string>;
    EXPECT_EQ(shape.TotalDaviInShape(), 5);
    // Row 0 of the authored array is the top: the grid's row 0 is its last row.
    EXPECT_TRUE(shape.GridCoordinates().At(2, 0));
    EXPECT_FALSE(shape.GridCoordinates().At(2, 2));
    EXPECT_EQ(Draw(shape.GridCoordinates()), (Rows{"X..", "X..", "XXX"}));
    EXPECT_EQ(Draw(shape.GridCoordinates_Clockwise()), (Rows{"..X", "..X", "XXX"}));
    EXPECT_EQ(Draw(shape.GridCoordinates_Counterclockwise()), (Rows{"XXX", "X..", "X.."}));
    EXPECT_EQ(Draw(shape.GridCoordinates_OneEighty()), (Rows{"XXX", "..X", "..X"}));
    // Allowed ones only, in the order Normal, Clockwise, Counterclockwise, OneEighty.
    const auto& allowed = shape.GetAllGridCoordinatesForShapeRotations();
    // Counterclockwise is not allowed for this shape, and it leaves no gap: OneEighty moves up to
    // index 2.
    ASSERT_EQ(allowed.size(), 3u);
    EXPECT_EQ(allowed[1], shape.GridCoordinates_Clockwise());
    EXPECT_EQ(allowed[2], shape.GridCoordinates_OneEighty());

    const auto bar = BoardItemMatchShape::FromRows(MatchShapeID::FourInARow, Rot::Clockwise,
                                                   BoardItemType::None, {"XXXX"});
    // Clockwise is the single orientation allowed, so index 0 is already the turned grid and the
    // unturned one is absent. The authored bar is 4 wide and 1 high and becomes 1 wide and 4 high.
    EXPECT_EQ(bar.GetAllGridCoordinatesForShapeRotations()[0].Length0(), 1);
    EXPECT_EQ(bar.GetAllGridCoordinatesForShapeRotations()[0].Length1(), 4);
}

class MatchShapeBoardTest : public solvane::testing::BoardFixture {
protected:
    // The winning shape of the board's first glob and its davi's cells.
    MatchShapeID FirstMatch(std::vector<IntVector2>* cells,
                            const std::vector<BoardItemMatchShape>& shapes) {
        // Only the first glob is looked at, so a test board must be drawn so that the group of
        // interest comes first. None is returned both for a board without globs and for a glob
        // that no shape fits.
        const GameBoardGlobs globs(board);
        if (globs.GlobsOnBoard().empty())
            return MatchShapeID::None;
        std::vector<BoardItem*> matched;
        const BoardItemMatchShape* shape = GameBoardMatchUtilities::FindFirstCompatibleShape(
            &matched, globs.GlobsOnBoard()[0], shapes);
        // Cells are appended and the list is not cleared, so a caller that reuses a list has to
        // empty it first. A null list skips this part.
        if (cells)
            for (const BoardItem* item : matched)
                cells->push_back(item->CurrentIndices());
        return shape ? shape->ShapeID() : MatchShapeID::None;
    }
};

TEST_F(MatchShapeBoardTest, StandardTableInPriorityOrder) {
    struct Case {
        const char* rows;
        MatchShapeID expected;
        std::size_t davi;
    };
    // Filler colours never touch their own kind, so the red group is the one being matched.
    // Several rows hold smaller shapes inside the expected one: the seven davi of FiveInARowPlus
    // (5 + 3 with the centre shared) also contain a Plus and a row of five, so the expected answer
    // shows which shape must be tried first.
    const Case cases[] = {
        {"R R R R R", MatchShapeID::FiveInARow, 5},
        {"R R R R G", MatchShapeID::FourInARow, 4},
        {"R\nR\nR\nR\nG", MatchShapeID::FourInARow, 4},
        {"R R R G R", MatchShapeID::ThreeInARow, 3},
        {"G\nR\nR\nR", MatchShapeID::ThreeInARow, 3},
        {"G B R G B\nR R R R R\nB G R B G", MatchShapeID::FiveInARowPlus, 7},
        {"R G B\nR B G\nR R R", MatchShapeID::Elbo, 5},
        {"R R R\nG B R\nB G R", MatchShapeID::Elbo, 5},
        {"R R R\nR G B\nR B G", MatchShapeID::Elbo, 5},
        {"G B R\nB G R\nR R R", MatchShapeID::Elbo, 5},
        {"G R B\nR R R\nB R G", MatchShapeID::Plus, 5},
        {"R R R\nG R B\nB R G", MatchShapeID::Tee, 5},
        {"R G B\nR R R\nR B G", MatchShapeID::Tee, 5},
        {"G R B\nB R G\nR R R", MatchShapeID::Tee, 5},
        {"R R\nR R", MatchShapeID::TwoByTwo, 4},
        // A glob of three whose blocked cell cannot be matched.
        {"R* R R", MatchShapeID::None, 0},
    };
    const PaintedBoardMatches standard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        MakeBoard(c.rows);
        std::vector<IntVector2> cells;
        EXPECT_EQ(FirstMatch(&cells, standard.Shapes()), c.expected);
        // The count catches a right shape with wrong davi. For the blocked row it must be 0, so a
        // failed search may not leave a half-filled list behind.
        EXPECT_EQ(cells.size(), c.davi);
        board->DeInitialize();
    }
}

TEST_F(MatchShapeBoardTest, OrientationsAndPlacementOrder) {
    const auto row = BoardItemMatchShape::FromRows(MatchShapeID::ThreeInARow, Rot::Normal,
                                                   BoardItemType::None, {"XXX"});
    const auto turning = BoardItemMatchShape::FromRows(MatchShapeID::ThreeInARow,
                                                       Rot::Normal | Rot::Counterclockwise,
                                                       BoardItemType::None, {"XXX"});
    MakeBoard("R\nR\nR\nR\nR");
    // The glob is one cell wide and the row needs three, so without a turned orientation there is
    // no placement at all.
    EXPECT_EQ(FirstMatch(nullptr, {row}), MatchShapeID::None);
    std::vector<IntVector2> cells;
    EXPECT_EQ(FirstMatch(&cells, {turning}), MatchShapeID::ThreeInARow);
    // Placements start at the bottom.
    EXPECT_EQ(cells, (std::vector<IntVector2>{{0, 0}, {0, 1}, {0, 2}}));
    board->DeInitialize();

    MakeBoard("R R R R R");
    // FirstMatch() appends, so the three cells of the column would otherwise still be in the list.
    cells.clear();
    EXPECT_EQ(FirstMatch(&cells, {row}), MatchShapeID::ThreeInARow);
    // Five davi in a row allow three placements of a row of three, starting at x = 0, 1 or 2. The
    // leftmost is taken.
    EXPECT_EQ(cells, (std::vector<IntVector2>{{0, 0}, {1, 0}, {2, 0}}));

    // The worthy globs: only those some shape fits, in order.
    board->DeInitialize();
    MakeBoard("R R R G* G G B B B");
    const GameBoardGlobs globs(board);
    ASSERT_EQ(globs.GlobsOnBoard().size(), 3u);
    std::vector<const BoardItemGlob*> worthy;
    // The middle glob has three members, but the blocked G leaves two that can be matched, so it
    // is dropped. The result holds pointers into globs, which must therefore outlive it.
    GameBoardMatchUtilities::GetMatchWorthyGlobs(globs, std::vector{row}, worthy);
    ASSERT_EQ(worthy.size(), 2u);
    EXPECT_EQ(worthy[0], &globs.GlobsOnBoard()[0]);
    EXPECT_EQ(worthy[1], &globs.GlobsOnBoard()[2]);
}

// The shape's first fitting placement on the glob tried the plain way: every
// orientation, every placement from the bottom left, each member looked up by
// its cell and asked whether it can be matched with the origin.
bool FitsByTrial(std::vector<BoardItem*>& out, const BoardItemGlob& glob,
                 const BoardItemMatchShape& shape) {
    // The box around a glob can include cells that are not part of it, such as the inner corner of
    // an L. Those give null, and the placement then fails.
    const auto memberAt = [&glob](IntVector2 cell) -> BoardItem* {
        for (BoardItem* item : glob.ItemsWithinGlob()) {
            if (item->CurrentIndices() == cell)
                return item;
        }
        return nullptr;
    };
    const Diz* origin = static_cast<const Diz*>(glob.OriginItem());
    for (const Array2D<bool>& grid : shape.GetAllGridCoordinatesForShapeRotations()) {
        // A placement must lie wholly inside the glob's box. A grid 3 high in a box 5 high gives
        // py = 0, 1 and 2; a grid higher than the box gives no pass.
        for (int py = 0; py + grid.Length1() <= glob.GlobSize().y; ++py) {
            for (int px = 0; px + grid.Length0() <= glob.GlobSize().x; ++px) {
                // A placement that failed halfway has already added davi, so the list starts
                // afresh for each one.
                out.clear();
                bool placed = true;
                for (int y = 0; placed && y < grid.Length1(); ++y) {
                    for (int x = 0; placed && x < grid.Length0(); ++x) {
                        // Cells the shape leaves open are not examined, so whatever lies there,
                        // even another member of the glob, does not spoil the fit.
                        if (!grid.At(x, y))
                            continue;
                        // The board cell is the glob's lowest corner plus the placement plus the
                        // offset in the grid. With LowestCol() 2, px 1 and x 2 it is column 5.
                        BoardItem* item =
                            memberAt({glob.LowestCol() + px + x, glob.LowestRow() + py + y});
                        const Diz* diz = item ? item->AsDiz() : nullptr;
                        // The null check has to come first, as the rest reads the diz. Colours are
                        // compared with the origin and not with the neighbour: a glob may be
                        // linked through a diz of two colours, so being a member does not by
                        // itself mean matching the origin.
                        placed = diz && diz->CanBeMatched() &&
                                 AreDizColorsCompatible(diz->GetDizColor(), origin->GetDizColor());
                        if (placed)
                            out.push_back(item);
                    }
                }
                if (placed && static_cast<int>(out.size()) >= shape.TotalDaviInShape())
                    return true;
            }
        }
    }
    // Emptied because the caller compares this list with the one from the real shape test, also
    // when nothing fits.
    out.clear();
    return false;
}

// Dense boards of few colours with blocked, chained, travelling and
// many-coloured davi: the shape test of every glob and shape finds what the
// trial of every placement finds.
TEST_F(MatchShapeBoardTest, TheShapeTestFindsWhatATrialOfEveryPlacementFinds) {
    constexpr int BOARDS = 20;
    // A fixed seed makes the boards the same on each run, so a failure can be repeated; the trace
    // prints the rows of the board concerned.
    engine::Random::InitState(9127);
    const char classic[] = {'R', 'G', 'B'};
    const PaintedBoardMatches standard;
    int fitted = 0;
    int unfitted = 0;
    for (int i = 0; i < BOARDS; ++i) {
        const int width = engine::Random::Range(3, 9);
        const int height = engine::Random::Range(3, 9);
        // Range() has to leave out its upper bound here: colors is then 1 to 3 and the index drawn
        // from it stays within the three letters.
        const int colors = engine::Random::Range(1, 4);
        std::string rows;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // One roll decides the tile: 0 to 5 gives "*", 6 to 9 gives "^" and the rest stay
                // bare, about 6 and 4 in a hundred.
                const int tile = engine::Random::Range(0, 100);
                rows += std::string(x ? " " : "") + classic[engine::Random::Range(0, colors)] +
                        (tile < 6    ? "*"
                         : tile < 10 ? "^"
                                     : "");
            }
            rows += "\n";
        }
        SCOPED_TRACE(rows);
        MakeBoard(rows);
        // Travelling and two-coloured davi cannot be written in the rows, so they are made here.
        // This must come before the globs are built, which would otherwise describe the board as
        // it was.
        board->ItemPicker().ForeachDiz([](Diz& diz) {
            const int roll = engine::Random::Range(0, 100);
            if (roll < 6)
                diz.ItemIsUnRested();
            else if (roll < 12)
                diz.SetDizColor(DizColor::Red | DizColor::Green);
        });
        const GameBoardGlobs globs(board);
        for (const BoardItemGlob& glob : globs.GlobsOnBoard()) {
            for (const BoardItemMatchShape& shape : standard.Shapes()) {
                std::vector<BoardItem*> expected;
                const bool fits = FitsByTrial(expected, glob, shape);
                std::vector<BoardItem*> found;
                EXPECT_EQ(GameBoardMatchUtilities::IsGlobShapeCompatible(&found, glob, shape),
                          fits);
                // The order counts too: both lists must run through the shape's cells from the
                // bottom row up and from left to right.
                EXPECT_EQ(found, expected);
                // The conditional picks which counter goes up. Counting both guards against a test
                // that passes because nothing ever fits, or because everything does.
                ++(fits ? fitted : unfitted);
            }
        }
        board->DeInitialize();
    }
    // Both answers came up often.
    EXPECT_GT(fitted, BOARDS);
    EXPECT_GT(unfitted, BOARDS);
}

TEST(PaintedBoardMatchesTest, TheShippedAssetIsTheStandardTable) {
    // A table kept from an earlier test would be returned without reading the asset, and the log
    // checks below would then prove nothing.
    PaintedBoardMatches::ForgetCachedInstance();
    engine::ScopedLogCapture capture;
    const auto& shapes = PaintedBoardMatches::GetAllShapes();
    // A refused asset also yields the standard table, as the next test shows, so the equality
    // below cannot tell a good load from a failed one. The quiet log does.
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Warning, "PaintedBoardMatches"));
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Exception, "PaintedBoardMatches"));
    EXPECT_EQ(shapes, PaintedBoardMatches().Shapes());
    ASSERT_FALSE(shapes.empty());
    // A row of three lies within many larger shapes, so placed any earlier it would win over those
    // that follow it.
    EXPECT_EQ(shapes.back().ShapeID(), MatchShapeID::ThreeInARow);
    PaintedBoardMatches::ForgetCachedInstance();
}

// Each broken text goes straight to ReadShapes(), where the exception can be caught and its reason
// compared. The last part goes through GetAllShapes() instead, which must log the exception rather
// than let it out.
TEST(PaintedBoardMatchesTest, BrokenShapesAreRefusedAtLoad) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Exception,
        "Configuration asset 'ScriptableObjectSingletons/PaintedBoardMatches'");
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"shapes": []})", "empty shape list"},
        {R"({"shapes": [{"shapeID": "TwoByTwo", "boolShapeArray": ["..", ".."]}]})",
         "without a true cell"},
        {R"({"shapes": [{"shapeID": "Tee", "boolShapeArray": ["XXX", "X"]}]})", "as long"},
        {R"({"shapes": [{"shapeID": "Tee", "boolShapeArray": ["XoX"]}]})", "'X'"},
        {R"({"shapes": [{"shapeID": "Tee", "shapeRotations": "None", "boolShapeArray": ["X"]}]})",
         "orientation"},
        {R"({"shapes": [{"shapeID": "Tee", "powerUpType": "ClassicDiz", "boolShapeArray": ["X"]}]})",
         "must be None, MeteorDiz"},
        {R"({"shapes": [{"shapeID": "Tee", "boolShapeArray": ["X"], "extra": 1}]})", "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            PaintedBoardMatches::ReadShapes(ContentReader::ParseText(c.json, "test.json"),
                                            "test.json");
            // Reached only when no exception came. Without it a shape wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const LevelFormatException& e) {
            // The reason is searched for as a part of the message, so the surrounding wording may
            // change as long as the telling words stay.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }

    // A refused asset is reported and the standard table stands.
    solvane::testing::TempResourceRoot root;
    // Uses the two by two shape without a true cell. The text is valid JSON, so it is the check of
    // the shape that refuses it and not the parser.
    root.Write("ScriptableObjectSingletons/PaintedBoardMatches.json", cases[1].json);
    PaintedBoardMatches::ForgetCachedInstance();
    engine::ScopedLogCapture capture;
    EXPECT_EQ(PaintedBoardMatches::GetAllShapes(), PaintedBoardMatches().Shapes());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "PaintedBoardMatches"));
    // Drops the table loaded under the temporary root, so that a later test reads the asset anew.
    PaintedBoardMatches::ForgetCachedInstance();
}

}  // namespace
