#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/GameBoard.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "commands/motion/RenderPingPongColorAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/background/BoardBackgroundCells.h"
#include "presentation/background/BoardGridCellVisual.h"
#include "presentation/background/GameBoardGridVisualiser.h"
#include "presentation/swatches/InnerSwatchSprite.h"
#include "presentation/swatches/SwatchCell.h"
#include "tests/support/AsciiBoard.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using D = SquareGridNeighborDirection;
using solvane::testing::AsciiBoard;

class BoardBackgroundAndGridTest : public solvane::testing::BoardFixture {
protected:
    // A board from its template, initialised and populated as a game does it, so the
    // board's own calls lay out its background and its grid.
    void MakeGameBoard(std::string_view rows) {
        const LevelData level = Level(rows);
        engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH);
        ASSERT_NE(object, nullptr);
        board = object->GetComponent<GameBoard>();
        board->InitializeGameBoard(level, director.get());
        board->PopulateGameBoard(level);
        director->SetGameBoardInstance(board);
    }
    BoardBackgroundCells& Background() {
        auto* background =
            board->GetGameObject()->GetComponentInChildren<BoardBackgroundCells>(true);
        EXPECT_NE(background, nullptr);
        return *background;
    }
    GameBoardGridVisualiser& Grid() {
        GameBoardGridVisualiser* grid = board->GridVisualiser();
        EXPECT_NE(grid, nullptr);
        return *grid;
    }
    static bool IsFlashing(const BoardGridCellVisual* cell) {
        return cell && cell->_hintPingPong.Get() && cell->_hintPingPong->IsFlashing() &&
               cell->_hintPingPong->GetGameObject()->ActiveSelf();
    }
};

// Background position (c, r) stands for board cell (c - 1, r - 1); holes are the
// outside and the gaps.
TEST_F(BoardBackgroundAndGridTest, HoleMasksMarkTheOutsideAndTheGaps) {
    const LevelData level = AsciiBoard::Parse(
        "R G B\n"
        "Y # P\n"
        "B R G");
    struct Case {
        const char* name;
        IntVector2 position;
        int mask;
    };
    const std::vector<Case> cases = {
        {"below left of the bottom-left cell: all but its diagonal", {0, 0}, 447},
        {"the bottom-left cell: outside below and left, the gap up right",
         {1, 1},
         4 | 8 | 32 | 64 | 128 | 256},
        {"the cell below the gap", {2, 1}, 2 | 4 | 128 | 256},
        {"the gap itself", {2, 2}, 1},
        {"the top-right cell", {3, 3}, 2 | 16 | 32 | 64 | 256 | 128},
        {"far corner of the margin", {4, 4}, 1 | 2 | 4 | 8 | 16 | 32 | 64 | 256},
        {"margin above the gap's column", {2, 4}, 1 | 2 | 8 | 16 | 32 | 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            static_cast<int>(BoardBackgroundCells::GetCellNeighboursForCoord(c.position, level)),
            c.mask);
    }
    // Every margin position is itself a hole.
    for (int c = 0; c <= 4; ++c) {
        for (int r = 0; r <= 4; ++r) {
            if (c == 0 || r == 0 || c == 4 || r == 4) {
                SCOPED_TRACE("margin " + std::to_string(c) + "," + std::to_string(r));
                EXPECT_TRUE((static_cast<int>(
                                 BoardBackgroundCells::GetCellNeighboursForCoord({c, r}, level)) &
                             1) != 0);
            }
        }
    }
}

TEST_F(BoardBackgroundAndGridTest, ASmallBoardGetsBackgroundAndStrokeAroundItAndAGridOnIt) {
    struct Case {
        const char* name;
        const char* rows;
        std::size_t backgroundCells;  // background and stroke together
        std::size_t gridCells;
    };
    const std::vector<Case> cases = {
        {"3 x 2 without gaps", "R G B\nY P C", 2 * 5 * 4, 6},
        {"3 x 3 with a middle gap", "R G B\nY # C\nG B R", 2 * 5 * 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGameBoard(c.rows);
        const auto& cells = Background().Cells();
        ASSERT_EQ(cells.size(), c.backgroundCells);
        // Laid out in pairs, a background cell and its stroke in front of it.
        for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
            const engine::Vector3 back = cells[i]->GetTransform()->Position();
            const engine::Vector3 front = cells[i + 1]->GetTransform()->Position();
            EXPECT_FLOAT_EQ(back.x, front.x);
            EXPECT_FLOAT_EQ(back.y, front.y);
            EXPECT_NEAR(back.z - front.z, BoardBackgroundCells::STROKE_DEPTH_OFFSET, 1e-5f);
            EXPECT_TRUE(cells[i]->applyTint);
        }
        EXPECT_EQ(Grid().CellCount(), c.gridCells);
        board->DeInitialize();
        board = nullptr;
    }
}

TEST_F(BoardBackgroundAndGridTest, AGapGetsNoGridCellAndItsBackgroundStaysEmpty) {
    MakeGameBoard("R G B\nY # C\nG B R");
    EXPECT_EQ(Grid().CellAt({1, 1}), nullptr);
    EXPECT_NE(Grid().CellAt({0, 1}), nullptr);
    // The gap's background cell is the middle of the 5 x 5 layout: a hole surrounded by
    // board, so each corner draws only the panel's inner L and nothing fills its middle.
    const auto& cells = Background().Cells();
    SwatchCell* gapCell = cells[2 * (2 * 5 + 2)].Get();
    ASSERT_NE(gapCell, nullptr);
    EXPECT_EQ(static_cast<int>(gapCell->neighbours), 1);
    for (const engine::Ref<InnerSwatch>& corner :
         {gapCell->tlSwatch, gapCell->trSwatch, gapCell->brSwatch, gapCell->blSwatch}) {
        auto* sprite = dynamic_cast<InnerSwatchSprite*>(corner.Get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->spriteRenderer->GetSprite().texturePath.find("BackgroundL"),
                  std::string::npos);
    }
}

TEST_F(BoardBackgroundAndGridTest, HintsFlashTheirCellsAndSkipCellsWithoutOne) {
    MakeGameBoard("R G B\nY # C\nG B R");
    BoardItemPotentialMatch match;
    match.indicesReadyToMatch = {{0, 0}, {0, 1}};
    match.indicesCompletingMatch = IntVector2{1, 0};
    Grid().HighlightHintsForPotentialMatch(match);
    for (IntVector2 cell : {IntVector2{0, 0}, IntVector2{0, 1}, IntVector2{1, 0}})
        EXPECT_TRUE(IsFlashing(Grid().CellAt(cell))) << cell.ToString();
    EXPECT_FALSE(IsFlashing(Grid().CellAt({2, 2})));

    // Without its completing cell the match turns off only its ready cells.
    BoardItemPotentialMatch ready = match;
    ready.indicesCompletingMatch.reset();
    Grid().UnHighlightHintsForPotentialMatch(ready);
    EXPECT_FALSE(IsFlashing(Grid().CellAt({0, 0})));
    EXPECT_FALSE(IsFlashing(Grid().CellAt({0, 1})));
    EXPECT_TRUE(IsFlashing(Grid().CellAt({1, 0})));

    // A gap and a cell off the board are skipped; the cells after them still light.
    solvane::testing::ExpectLog skipped(engine::LogLevel::Error, "to show a hint on");
    Grid().HighlightHintsForIndices({{1, 1}, {7, 7}, {2, 2}});
    EXPECT_TRUE(IsFlashing(Grid().CellAt({2, 2})));
}

TEST_F(BoardBackgroundAndGridTest, ACellTurnsItsMaskWithItsRotationAndSkipsMissingCorners) {
    MakeBoard("R G\nB Y");
    SwatchCell* cell = Background().Cells()[0].Get();
    ASSERT_NE(cell, nullptr);
    auto* topLeft = dynamic_cast<InnerSwatchSprite*>(cell->tlSwatch.Get());
    ASSERT_NE(topLeft, nullptr);
    cell->trSwatch = nullptr;
    // Only the Up neighbour is a hole: the top-left corner draws the band along its top.
    cell->SetSwatches(D::Center | D::Up);
    EXPECT_NE(topLeft->spriteRenderer->GetSprite().texturePath.find("BackgroundLeftTL"),
              std::string::npos);
    // Turned a quarter clockwise, Up becomes Right: the corner now sees no hole beside it.
    cell->SetCellRotationAdjust(1);
    EXPECT_EQ(static_cast<int>(cell->neighbours), static_cast<int>(D::Center | D::Up));
    EXPECT_NE(topLeft->spriteRenderer->GetSprite().texturePath.find("BackgroundLTL"),
              std::string::npos);
}

}  // namespace
