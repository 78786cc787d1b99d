/*
 * Checks how the board maps cells to positions, guards its bounds and hands out its spaces, items
 * and layers. Each test builds a board from text rows with MakeBoard and then questions it through
 * the fixture's `board` pointer. The text is written from the top down while y counts from the
 * bottom up, so the last text row is y 0. Cells are one unit wide and the grid is centred on the
 * board's own transform, which the position tests rely on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardLayerController.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

using engine::Vector2;
using engine::Vector3;
using solvane::testing::AsciiBoard;

// Rows of `width` empty cells, `height` of them.
std::string EmptyRows(int width, int height) {
    // A size of 3 by 2 gives ". . .\n. . .\n": the first cell of a row has no leading space, and
    // each row ends in a newline, the last one too.
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rows += x == 0 ? "." : " .";
        rows += "\n";
    }
    return rows;
}

class BoardGridTest : public solvane::testing::BoardFixture {};

TEST_F(BoardGridTest, CellCentresOfANineBySevenBoard) {
    // With nine columns and seven rows the local centre is the column minus 4 and the row minus 3,
    // so cell (0, 0) lies at (-4, -3) and cell (4, 3) at the origin.
    MakeBoard(EmptyRows(9, 7));
    EXPECT_EQ(board->IndicesToLocalPosition(IntVector2{0, 0}), (Vector2{-4.0f, -3.0f}));
    EXPECT_EQ(board->IndicesToLocalPosition(IntVector2{8, 6}), (Vector2{4.0f, 3.0f}));
    EXPECT_EQ(board->IndicesToLocalPosition(IntVector2{4, 3}), (Vector2{0.0f, 0.0f}));
    // The size covers whole cells, so it is 9 by 7 although the outermost centres are only 8 and 6
    // apart.
    EXPECT_EQ(board->BoardWorldSize(), (Vector2{9.0f, 7.0f}));
}

// Every cell maps to its centre and back, locally and in the world, on odd and
// even sizes, with the board moved, scaled and turned.
TEST_F(BoardGridTest, ConversionsRoundTripUnderAMovedScaledBoard) {
    struct Case {
        int width, height;
        Vector3 position;
        float scale;
        float degrees;
    };
    // An odd size has a cell centre at the board's origin, an even one has a line between cells
    // there. The last case adds a turn, where mixing up the order of scale, rotation and
    // translation would show.
    const Case cases[] = {
        {9, 7, {0, 0, 0}, 1.0f, 0.0f},
        {8, 6, {0, 0, 0}, 1.0f, 0.0f},
        {9, 7, {3.5f, -2.25f, 1.0f}, 0.6f, 0.0f},
        {8, 9, {-1.0f, 4.0f, 0.0f}, 1.75f, 0.0f},
        {4, 5, {2.0f, 2.0f, 0.0f}, 0.5f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        MakeBoard(EmptyRows(c.width, c.height));
        // The transform changes after the board is built, so the conversions must use its present
        // values and not positions kept from the setup.
        engine::Transform* transform = board->GetTransform();
        transform->SetPosition(c.position);
        transform->SetLocalScale({c.scale, c.scale, 1.0f});
        transform->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, c.degrees}));
        for (int x = 0; x < c.width; ++x) {
            for (int y = 0; y < c.height; ++y) {
                const IntVector2 cell{x, y};
                EXPECT_EQ(board->LocalPositionToIndices(board->IndicesToLocalPosition(cell)), cell);
                const Vector2 world = board->IndicesToWorldPosition(cell);
                EXPECT_EQ(board->WorldPositionToIndices(world), cell);
                // A point well inside the cell still names it.
                const Vector2 inside = board->IndicesToLocalPosition(
                    Vector2{static_cast<float>(x) + 0.3f, static_cast<float>(y) - 0.3f});
                // An offset of 0.3 stays under half a cell in both directions: for cell (2, 2) the
                // indices 2.3 and 1.7 both round back to 2.
                EXPECT_EQ(board->LocalPositionToIndices(inside), cell);
            }
        }
        // The centre of the board's object is the centre of the grid.
        const Vector2 middle = (board->IndicesToWorldPosition({0, 0}) +
                                board->IndicesToWorldPosition({c.width - 1, c.height - 1})) *
                               0.5f;
        // Averaging two opposite corners also works on even sizes, where no cell sits in the
        // middle. The tolerance allows for float error from the scale and the turn.
        EXPECT_NEAR(middle.x, c.position.x, 1e-4f);
        EXPECT_NEAR(middle.y, c.position.y, 1e-4f);
        // Destroyed at once, so that the next case does not build its board beside this one.
        engine::Object::DestroyImmediate(board->GetGameObject());
    }
}

TEST_F(BoardGridTest, PositionsOnACellLineRoundToTheEvenColumn) {
    // The two ties go in different directions, one down and one up, so neither flooring nor
    // rounding halves upwards would pass both. The y of -0.5 is the exact centre of row 0 and
    // plays no part in the tie.
    MakeBoard(EmptyRows(4, 2));
    // x = -1 lies between columns 0 and 1 (centres -1.5 and -0.5): index 0.5 -> 0;
    // x = 0 lies between columns 1 and 2: index 1.5 -> 2.
    EXPECT_EQ(board->LocalPositionToIndices({-1.0f, -0.5f}).x, 0);
    EXPECT_EQ(board->LocalPositionToIndices({0.0f, -0.5f}).x, 2);
    // Outside the board nothing is clamped (11.5 and -9.5 round to the even 12 and -10).
    EXPECT_EQ(board->LocalPositionToIndices({10.0f, -10.0f}), (IntVector2{12, -10}));
}

TEST_F(BoardGridTest, ValidIndicesAndOutOfRangeAccess) {
    MakeBoard(EmptyRows(3, 2));
    // Each of the four cells breaks a single bound; 3 and 2 are the width and height themselves,
    // the first values past the end.
    for (IntVector2 outside :
         {IntVector2{-1, 0}, IntVector2{0, -1}, IntVector2{3, 0}, IntVector2{0, 2}}) {
        SCOPED_TRACE(outside.ToString());
        // Two calls may be asked about a cell that might not exist: IsValidIndices answers false
        // and FindBoardSpace answers null. The accessors between them throw instead.
        EXPECT_FALSE(board->IsValidIndices(outside));
        EXPECT_THROW(board->GetBoardSpace(outside), engine::IndexOutOfRangeException);
        EXPECT_THROW(board->GetDiz(outside), engine::IndexOutOfRangeException);
        EXPECT_THROW(board->GetTile(outside), engine::IndexOutOfRangeException);
        EXPECT_THROW(board->RemoveDiz(outside), engine::IndexOutOfRangeException);
        EXPECT_THROW(board->IsSpacePlayable(outside), engine::IndexOutOfRangeException);
        EXPECT_EQ(board->FindBoardSpace(outside), nullptr);
    }
    EXPECT_TRUE(board->IsValidIndices({2, 1}));
    // The message has to name the requested cell, so a failure can be traced to its indices.
    if (const auto error = ExpectThrows<engine::IndexOutOfRangeException>(
            [&] {
                board->GetDiz({5, 1});
            },
            "[5, 1]")) {
        EXPECT_NE(std::string(error->what()).find("[5, 1]"), std::string::npos) << error->what();
    }
    // After teardown the grid is gone and every cell is out of range.
    board->RecycleBoardItems();
    // Recycling drops the grid itself, so the array accessor gives null while cell access still
    // throws, even for (0, 0), which was valid before.
    EXPECT_EQ(board->GetBoardSpaceAsTwoDimensionalArray(), nullptr);
    EXPECT_THROW(board->GetBoardSpace({0, 0}), engine::IndexOutOfRangeException);
}

TEST_F(BoardGridTest, SpacesComeColumnByColumnFromTheBottom) {
    MakeBoard("R G\nB Y");
    const std::vector<BoardSpace*> spaces = board->GetAllBoardSpaces();
    // Asserted, because the loop below indexes four elements. The position in the list is x *
    // height + y, so cell (1, 0) of this board comes at index 2.
    ASSERT_EQ(spaces.size(), 4u);
    const IntVector2 expected[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(spaces[i]->CurrentIndices(), expected[i]);
    EXPECT_EQ(board->GetDiz({0, 0})->GetDizColor(), DizColor::Blue);
    EXPECT_EQ(board->GetDiz({1, 1})->GetDizColor(), DizColor::Green);
    // The array is the grid itself, [x, y].
    const Board::SpaceGrid* grid = board->GetBoardSpaceAsTwoDimensionalArray();
    EXPECT_EQ(grid, board->GetBoardSpaceAsTwoDimensionalArray());
    EXPECT_EQ(grid->At(1, 0).Get(), board->GetBoardSpace({1, 0}));
}

TEST_F(BoardGridTest, ItemsByFamilyAndPassableSpaces) {
    // Cell (0, 1) holds a diz, a tile and a space together, so each family must pick its own item
    // from the same cell.
    MakeBoard("R~ #\n.s Gr");
    using ItemType = BoardItemDescriptor::ItemType;
    EXPECT_EQ(board->GetBoardItem({0, 1}, ItemType::Diz), board->GetDiz({0, 1}));
    EXPECT_EQ(board->GetBoardItem({0, 1}, ItemType::Tile), board->GetTile({0, 1}));
    EXPECT_EQ(board->GetBoardItem({0, 1}, ItemType::BoardSpace), board->GetBoardSpace({0, 1}));
    EXPECT_EQ(board->GetBoardItem({0, 1}, ItemType::None), nullptr);
    // A value outside the enumerators is answered like None, with null and no exception.
    EXPECT_EQ(board->GetBoardItem({0, 1}, static_cast<ItemType>(9)), nullptr);

    EXPECT_TRUE(board->IsSpacePlayable({0, 0}));
    EXPECT_TRUE(board->CanPassThroughSpace({0, 0}));
    // The two questions are independent: `#` cannot be played on, yet it can be passed through.
    EXPECT_FALSE(board->IsSpacePlayable({1, 1}));
    EXPECT_TRUE(board->CanPassThroughSpace({1, 1}));
    EXPECT_EQ(AsciiBoard::Describe(*board), "R~ #\n.s Gr");
}

TEST_F(BoardGridTest, LayersAreMadeOnceWithTheirDepthsAndScales) {
    MakeBoard(". .");
    BoardLayerController& layers = board->LayerController();
    EXPECT_EQ(&layers, &board->LayerController());
    EXPECT_EQ(&board->ItemFactory(), &board->ItemFactory());
    const char* names[] = {"Spaces", "Davi", "Tiles", "Effects"};
    const float scales[] = {0.995f, 0.99f, 0.985f, 0.98f};
    // The index is cast to the layer enum, so its order must match both arrays. The depth grows by
    // 0.05 per layer, from -0.05 for Spaces to -0.2 for Effects.
    for (int i = 0; i < 4; ++i) {
        engine::Transform* layer =
            layers.GetLayerTransform(static_cast<BoardLayerController::ItemLayer>(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->Name(), names[i]);
        EXPECT_EQ(layer->Parent(), board->GetTransform());
        EXPECT_NEAR(layer->LocalPosition().z, -0.05f * static_cast<float>(i + 1), 1e-6f);
        EXPECT_FLOAT_EQ(layer->LocalScale().x, scales[i]);
    }
    // Items live in their layers.
    EXPECT_EQ(board->GetBoardSpace({0, 0})->GetTransform()->Parent(),
              layers.GetLayerTransform(BoardLayerController::ItemLayer::Spaces));
}

}  // namespace
