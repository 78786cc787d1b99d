#include <string>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

class GameBoardColumnTest : public solvane::testing::BoardFixture {
protected:
    void Fresh(const std::string& rows) {
        if (board)
            engine::Object::DestroyImmediate(board->GetGameObject());
        MakeBoard(rows);
    }
};

struct MoveCase {
    const char* rows;
    IntVector2 from;
    IntVector2 to;
};

TEST_F(GameBoardColumnTest, TravelDownFallsThroughGapsToTheFirstFreeCell) {
    const MoveCase cases[] = {
        {"R\nG", {0, 0}, {0, 0}},        // row 0 cannot fall
        {"R\nG", {0, 1}, {0, 1}},        // above an occupied cell
        {"R\n.", {0, 1}, {0, 0}},        // one free cell below
        {"R\n#\n.", {0, 2}, {0, 0}},     // through a gap in one step
        {"R\n#\n#\n.", {0, 3}, {0, 0}},  // through two gaps
        {"R\n#\nG", {0, 2}, {0, 2}},     // a gap, then an occupied cell
        {"R\n#", {0, 1}, {0, 1}},        // a gap is never a resting place
        {"R\n#\n#", {0, 2}, {0, 2}},    {"R\n.\n.", {0, 2}, {0, 1}},  // one step at a time
        {"R\n.~\nG", {0, 2}, {0, 1}},                                 // tiles do not stop a fall
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.rows);
        Fresh(c.rows);
        EXPECT_EQ(board->AttemptToTravelDown(c.from), c.to);
    }
}

TEST_F(GameBoardColumnTest, TrickleDownTriesLowerLeftThenLowerRight) {
    const MoveCase cases[] = {
        {"G R G\n. . .", {1, 1}, {0, 0}},  // both free: left first
        {"G R G\nB . .", {1, 1}, {2, 0}},  // left taken by a diz
        {"G R G\n# . .", {1, 1}, {2, 0}},  // left is a gap
        {"G R G\nB . Y", {1, 1}, {1, 1}},  // both taken
        {"R G\n. .", {0, 1}, {1, 0}},      // no left cell on the edge
        {"G R\n. .", {1, 1}, {0, 0}},      // no right cell on the edge
        {"R\n.", {0, 1}, {0, 1}},          // a single column has no diagonals
        {"R G\nB Y", {0, 0}, {0, 0}},      // row 0
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.rows);
        Fresh(c.rows);
        EXPECT_EQ(board->AttemptToTrickleDown(c.from), c.to);
    }
}

TEST_F(GameBoardColumnTest, PlayableRowsAndFullColumns) {
    struct Case {
        const char* rows;
        int highest;
        int lowest;
        bool full;
    };
    const Case cases[] = {
        {"R\n.\nG", 2, 0, true},  {".\n.\nG", 2, 0, false},
        {"#\n.\nG", 1, 0, false},                          // entered through the gap above
        {"#\nR\nG", 1, 0, true},  {"#\n#", -1, -1, true},  // only gaps
        {".\n#", 1, 1, false},                             // row 0 a gap, row 1 ordinary
        {"Rs\nGr", 1, 0, true},                            // soil and grass are playable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Fresh(c.rows);
        EXPECT_EQ(board->GetHighestPlayableRowForColumn(0), c.highest);
        EXPECT_EQ(board->GetLowestPlayableRowForColumn(0), c.lowest);
        EXPECT_EQ(board->IsColumnFull(0), c.full);
    }
    Fresh("#\n.\n#\n.");
    EXPECT_EQ(board->FindRowIndexOfNextPlayableSpaceStartingFromRow(0, 3), 2);
    EXPECT_EQ(board->FindRowIndexOfNextPlayableSpaceStartingFromRow(0, 1), 0);
    EXPECT_EQ(board->FindRowIndexOfNextPlayableSpaceStartingFromRow(0, 0), 0);
    EXPECT_THROW(board->GetHighestPlayableRowForColumn(1), engine::IndexOutOfRangeException);
}

TEST_F(GameBoardColumnTest, TurnSupportQueries) {
    MakeBoard("a G\nR n");
    EXPECT_TRUE(board->HasBoardItemOfType(BoardItemType::AnchorDiz));
    EXPECT_FALSE(board->HasBoardItemOfType(BoardItemType::TrappedGemstoneDiz));
    EXPECT_FALSE(board->HasBoardItemOfType(BoardItemType::ALL_DAVI));  // kinds, not masks
    EXPECT_TRUE(board->HasDizOfTypeInRow(BoardItemType::NestingDiz, 0));
    EXPECT_FALSE(board->HasDizOfTypeInRow(BoardItemType::NestingDiz, 1));

    EXPECT_FALSE(board->HasTravelingDavi());
    Diz* green = board->GetDiz({1, 1});
    green->SetNextIndicesForTravelAndTrickleDown({1, 1});
    EXPECT_TRUE(board->HasTravelingDavi());
    green->SettledAtNextIndices();
    green->ItemIsUnRested();
    EXPECT_TRUE(board->HasTravelingDavi());
    green->ItemReachedFullRest();
    EXPECT_FALSE(board->HasTravelingDavi());

    EXPECT_FALSE(board->HasAnimatingDavi());
    green->Visuals()->GetTransform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(green->IsVisualAnimating());
    EXPECT_TRUE(board->HasAnimatingDavi());

    board->DelaysForItemsSpawningInColumns() = {3, 1};
    board->ResetItemsOnDeckCounters();
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns(), (std::vector<int>{0, 0}));
}

}  // namespace
