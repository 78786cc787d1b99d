/*
 * Pins down the order in which the picker walks the board and a cell's neighbours, and checks that
 * a new attack phase resets each item. The first two tests compare names joined in result order,
 * so a changed order fails as surely as a wrong item. The third marks the items through the same
 * walk and reads them back after the reset.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "tests/support/BoardFixture.h"

namespace {

class GameBoardItemPickerTest : public solvane::testing::BoardFixture {
protected:
    std::string NamesOf(const std::vector<BoardItem*>& items) const {
        std::string names;
        for (const BoardItem* item : items)
            names += (names.empty() ? "" : " ") + item->Name();
        return names;
    }
};

TEST_F(GameBoardItemPickerTest, TheBoardIsWalkedColumnByColumnSpaceDizTile) {
    MakeBoard("G .\nR~ B");
    std::vector<BoardItem*> items;
    board->ItemPicker().ForeachBoardItem([&](BoardItem& item) { items.push_back(&item); });
    // Column 0 comes first, from row 0 up, then column 1. What a cell lacks is skipped, so the
    // empty [1,1] gives only its space.
    EXPECT_EQ(NamesOf(items),
              "EmptyBoardSpace[0,0] ClassicDiz[0,0] IceTile[0,0] EmptyBoardSpace[0,1] "
              "ClassicDiz[0,1] EmptyBoardSpace[1,0] ClassicDiz[1,0] EmptyBoardSpace[1,1]");
}

TEST_F(GameBoardItemPickerTest, NeighboursComeCentreRightLeftUpDown) {
    MakeBoard("R G B\nY P~ C\nR* G B");
    std::vector<BoardItem*> found;
    // The tiles at [1,1] and [0,0] are left out because the type mask asks for davi.
    board->ItemPicker().AddBreakables(found, {1, 1}, SquareGridNeighborDirection::CROSS,
                                      BoardItemType::ALL_DAVI, DizColor::ALL_COLORS, nullptr);
    EXPECT_EQ(NamesOf(found),
              "ClassicDiz[1,1] ClassicDiz[2,1] ClassicDiz[0,1] ClassicDiz[1,2] ClassicDiz[1,0]");
    // A corner centre gives only its neighbours on the board; colours filter.
    found.clear();
    // Four of the nine cells are on the board, and only [1,0] is green.
    board->ItemPicker().AddBreakables(found, {0, 0}, SquareGridNeighborDirection::SQUARE_9,
                                      BoardItemType::ALL_BREAKABLES, DizColor::Green, nullptr);
    EXPECT_EQ(NamesOf(found), "ClassicDiz[1,0]");
    // Colourless items pass only with every colour; the extra check applies too.
    found.clear();
    // The cell holds a space, a red diz and a block tile; the extra check drops the diz because it
    // has a colour.
    board->ItemPicker().AddBreakables(found, {0, 0}, SquareGridNeighborDirection::Center,
                                      BoardItemType::ALL_ITEMS, DizColor::ALL_COLORS,
                                      [](const BoardItem& item) { return !item.HasColor(); });
    EXPECT_EQ(NamesOf(found), "EmptyBoardSpace[0,0] BlockTile[0,0]");
}

TEST_F(GameBoardItemPickerTest, ANewAttackPhaseClearsEveryItemsClaimsAndFlags) {
    MakeBoard("R~ G\n.s B*");
    EmptyAttacker attacker;
    board->ItemPicker().ForeachBoardItem([&](BoardItem& item) {
        // Sets a claim and a flag on each item, so that the reset has something to clear.
        item.PerpBoardItemForHit(&attacker);
        item.isImmuneFromPowerUpAttacksThisCascade = true;
    });
    board->ResetResettersForNewAttackPhase();
    int items = 0;
    board->ItemPicker().ForeachBoardItem([&](BoardItem& item) {
        ++items;
        EXPECT_EQ(item.HitClaimedByAttacker(), nullptr) << item.Name();
        EXPECT_FALSE(item.AlreadyPreparedForHitThisCascade());
        EXPECT_FALSE(item.isImmuneFromPowerUpAttacksThisCascade);
    });
    // Four spaces, three davi and two tiles. The count also proves that the checks inside the walk
    // ran.
    EXPECT_EQ(items, 9);
}

}  // namespace
