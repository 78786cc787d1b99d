/*
 * Covers what a board space allows, holds and gives up. Boards are built from short text rows
 * through the fixture, and spaces are then read back by cell: their kind, playability and pool
 * key, the items they hold and in which order, and their state after going back to the pool. A
 * last test makes sure that giving a space a colour throws.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

class BoardSpaceTest : public solvane::testing::BoardFixture {};

TEST_F(BoardSpaceTest, WhatEachKindOfSpaceAllows) {
    MakeBoard(". .s .r #");
    struct Case {
        IntVector2 cell;
        BoardItemType type;
        bool playable;
        const char* key;
    };
    const Case cases[] = {
        {{0, 0}, BoardItemType::EmptyBoardSpace, true, "EmptyBoardSpace"},
        {{1, 0}, BoardItemType::SoilSpace, true, "SoilSpace"},
        {{2, 0}, BoardItemType::GrassSpace, true, "GrassSpace"},
        {{3, 0}, BoardItemType::GapSpace, false, "GapSpace"},
    };
    for (const Case& c : cases) {
        const BoardSpace* space = board->GetBoardSpace(c.cell);
        EXPECT_EQ(space->GetBoardItemType(), c.type);
        EXPECT_EQ(space->IsPlayable(), c.playable);
        EXPECT_EQ(space->IsPlayableEventually(), c.playable);
        // Passing through is the exact opposite of being playable: here the gap lets items through
        // and the other three kinds do not.
        EXPECT_EQ(space->CanBePassedThrough(), !c.playable);
        EXPECT_EQ(space->gameObjectPoolKey, std::string("Prefabs/Gameplay/BoardSpaces/") + c.key);
        EXPECT_EQ(space->DataDescriptor().boardItemType, c.type);
        // The same occupancy test for every space, the gap included.
        EXPECT_TRUE(space->CanBoardItemOccupySpace(BoardItemType::ClassicDiz));
        EXPECT_TRUE(space->CanBoardItemOccupySpace(BoardItemType::ChainTile));
        EXPECT_FALSE(space->CanBoardItemOccupySpace(BoardItemType::EmptyBoardSpace));
        EXPECT_EQ(space->ReplaceWithTypeAfterBreak(), BoardItemType::EmptyBoardSpace);
    }
    // The gap's mask is empty although the loop above found that it accepts a ClassicDiz, so this
    // mask does not decide CanBoardItemOccupySpace.
    EXPECT_EQ(board->GetBoardSpace({3, 0})->_AllowedBoardItemOccupants(), BoardItemType::None);
    // 131071 is 2^17 - 1, the lowest seventeen bits all set.
    EXPECT_EQ(ToBits(board->GetBoardSpace({0, 0})->_AllowedBoardItemOccupants()), 131071);
}

TEST_F(BoardSpaceTest, HeldItemsListTheDizFirst) {
    MakeBoard("R~ .");
    const BoardSpace* full = board->GetBoardSpace({0, 0});
    // Comparing whole vectors fixes the order as well as the content: diz, then tile.
    EXPECT_EQ(full->HeldBoardItems(),
              (std::vector<BoardItem*>{board->GetDiz({0, 0}), board->GetTile({0, 0})}));
    // An empty cell gives an empty list, not one with null entries, so callers can loop without
    // checking.
    EXPECT_TRUE(board->GetBoardSpace({1, 0})->HeldBoardItems().empty());
}

TEST_F(BoardSpaceTest, ASpaceBackInItsPoolHoldsNothing) {
    MakeBoard("R~ .");
    // The pointer is taken before recycling and stays usable afterwards, because the pool keeps
    // the object, switched off, instead of destroying it.
    BoardSpace* space = board->GetBoardSpace({0, 0});
    space->RecycleItemToPool();
    // Each link has to be dropped, or a space taken from the pool later would still point at items
    // or a board from its former use.
    EXPECT_EQ(space->HeldDiz(), nullptr);
    EXPECT_EQ(space->HeldTile(), nullptr);
    EXPECT_EQ(space->OnBoard(), nullptr);
    EXPECT_EQ(space->Visuals(), nullptr);
    EXPECT_FALSE(space->GetGameObject()->ActiveSelf());
}

TEST_F(BoardSpaceTest, SpacesHaveNoColour) {
    MakeBoard(".");
    ExpectThrows<engine::NotSupportedException>(
        [&] {
            board->GetBoardSpace({0, 0})->SetDizColor(DizColor::Blue);
        },
        "Can't set board space colors");
}

}  // namespace
