/*
 * Checks which moves the search finds on hand-drawn boards, in which order, and with which cells
 * and shape. Small builders make the expected moves, and both sides are mostly compared as text so
 * that a failure can be read. A parameterized suite counts moves around gaps, locks, chains and
 * blocks; further tests limit the search to a white list or ask for the ready matches of one diz.
 * The last row of a drawing is y = 0.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/BoardSpaceDescriptor.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/text/EnumUtils.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Moves = std::vector<BoardItemPotentialMatch>;

// Hands out a pointer into the list from GetAllShapes, so that list has to outlive the moves built
// here. An id with no shape gives null, which Describe prints as a dash.
const BoardItemMatchShape* Shape(MatchShapeID id) {
    for (const BoardItemMatchShape& shape : PaintedBoardMatches::GetAllShapes()) {
        if (shape.ShapeID() == id)
            return &shape;
    }
    return nullptr;
}

// The power-up's cell is entered twice, as the completing cell and as the first power-up. The
// partner goes into one field only: a power-up into secondPowerUpIndices, any other diz into
// indicesBlockingMatch. No shape is set, since such a swap needs no match.
BoardItemPotentialMatch PowerUpSwap(IntVector2 powerUp, IntVector2 partner, bool partnerIsPowerUp) {
    BoardItemPotentialMatch move;
    move.indicesReadyToMatch = {powerUp, partner};
    move.indicesCompletingMatch = powerUp;
    move.firstPowerUpIndices = powerUp;
    if (partnerIsPowerUp)
        move.secondPowerUpIndices = partner;
    else
        move.indicesBlockingMatch = partner;
    return move;
}

// The ready cells are those of the finished shape, so they include the cell moved to but not the
// one moved from. For an R going from (1, 1) up to (1, 2) they are (0, 2) to (3, 2).
BoardItemPotentialMatch MatchMove(std::vector<IntVector2> ready, IntVector2 from, IntVector2 to,
                                  MatchShapeID shape) {
    BoardItemPotentialMatch move;
    move.indicesReadyToMatch = std::move(ready);
    move.indicesCompletingMatch = from;
    move.indicesBlockingMatch = to;
    move.potentialMatchShape = Shape(shape);
    return move;
}

std::string Cell(const std::optional<IntVector2>& cell) {
    return cell ? cell->ToString() : "-";
}

// Prints each field that the two builders set, so expected moves that differ in one of them also
// differ as text. The shape appears by its id, as a pointer would tell the reader nothing.
std::string Describe(const BoardItemPotentialMatch& move) {
    std::string text = "ready[";
    for (IntVector2 cell : move.indicesReadyToMatch)
        text += cell.ToString();
    text +=
        "] from " + Cell(move.indicesCompletingMatch) + " to " + Cell(move.indicesBlockingMatch) +
        " powerUps " + Cell(move.firstPowerUpIndices) + "/" + Cell(move.secondPowerUpIndices) +
        " shape " +
        (move.potentialMatchShape
             ? std::string(KeloUtilities::EnumUtils::ToString(move.potentialMatchShape->ShapeID()))
             : "-");
    return text;
}

// One line for each move in list order, so comparing two texts checks the order as well as the
// content.
std::string Describe(const Moves& moves) {
    std::string text;
    for (const BoardItemPotentialMatch& move : moves)
        text += Describe(move) + "\n";
    return text;
}

// A floor that neither holds davi in play nor lets them pass; no shipped space
// is like that, so the rule that power-ups on such a cell do not move needs one.
class SealedSpace : public BoardSpace {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::GapSpace; }
    bool IsPlayable() const override { return false; }
    bool IsPlayableEventually() const override { return false; }
    // This answer sets it apart from the real gap space: that one reports the same type but lets
    // items pass, and a power-up above it can still be swapped.
    bool CanBePassedThrough() const override { return false; }
};

// Changes the floor of one cell on a board that is already built. Putting the space into the grid
// and telling the space its own cell are separate calls, and both are needed for the two to agree.
void SealCell(GameBoard& board, IntVector2 cell) {
    auto* object = engine::GameObject::Create("SealedSpace", board.GetTransform());
    auto* space = object->AddComponent<SealedSpace>();
    space->boardItemVisualsPrefabName = "GapSpaceVisual";
    space->InitializeWithDescriptor(BoardSpaceDescriptor(BoardItemType::GapSpace), &board);
    board.ReplaceSpace(cell, space);
    space->SetCurrentIndices(cell);
}

class PossibleMovesTest : public solvane::testing::StandInPowerUpFixture {
protected:
    // Starts from a fresh list at each call, because the search adds to the list it is given.
    Moves AllMoves() {
        Moves moves;
        GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(board, moves);
        return moves;
    }
};

// Power-up swaps come first (power-ups in board order, partners right, left,
// up, down); then the moves that complete a shape, the movers tried from the
// last column back and from the top row down. The R at (1,1) moving up makes
// four in a row; the G at (1,0) moving up makes three; the R at (0,2) moving
// right makes three. The swaps that only the displaced diz would complete
// (B at (1,2) down, R at (1,1) down) are not listed for the diz that moves.
TEST_F(PossibleMovesTest, TheFullListHoldsEveryMoveInSearchOrder) {
    MakeBoard(
        "R B R R G\n"
        "G R G B M\n"
        "Y G Y B H");
    // The H at (4, 0) sits in the lower right corner, so only left and up remain for it; the M at
    // (4, 1) has left, up and down. Their shared swap appears twice, once from each side.
    const Moves expected = {
        PowerUpSwap({4, 0}, {3, 0}, false),
        PowerUpSwap({4, 0}, {4, 1}, true),
        PowerUpSwap({4, 1}, {3, 1}, false),
        PowerUpSwap({4, 1}, {4, 2}, false),
        PowerUpSwap({4, 1}, {4, 0}, true),
        MatchMove({{0, 2}, {1, 2}, {2, 2}, {3, 2}}, {1, 1}, {1, 2}, MatchShapeID::FourInARow),
        MatchMove({{0, 1}, {1, 1}, {2, 1}}, {1, 0}, {1, 1}, MatchShapeID::ThreeInARow),
        MatchMove({{1, 2}, {2, 2}, {3, 2}}, {0, 2}, {1, 2}, MatchShapeID::ThreeInARow),
    };
    const Moves moves = AllMoves();
    // The text gives a readable failure; the line after it compares the moves themselves.
    EXPECT_EQ(Describe(moves), Describe(expected));
    EXPECT_EQ(moves, expected);
}

// Swapping the R at (2,1) with the G below it gives the R three in row 0 and
// the G four in row 1: the pair is listed once for each diz that moves, each
// time with the shape that diz completes.
TEST_F(PossibleMovesTest, APairIsListedOnceForEachDizThatMoves) {
    MakeBoard(
        "G G R G\n"
        "R R G B");
    // Column 3 comes first, with the G at (3, 1) moving left. Column 2 follows from the top down:
    // the R at (2, 1) moving down, then the G at (2, 0) moving up. The last two are the same swap
    // seen from either diz.
    const Moves expected = {
        MatchMove({{0, 1}, {1, 1}, {2, 1}}, {3, 1}, {2, 1}, MatchShapeID::ThreeInARow),
        MatchMove({{0, 0}, {1, 0}, {2, 0}}, {2, 1}, {2, 0}, MatchShapeID::ThreeInARow),
        MatchMove({{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {2, 0}, {2, 1}, MatchShapeID::FourInARow),
    };
    EXPECT_EQ(Describe(AllMoves()), Describe(expected));
}

// Moves still append to what the list already holds.
TEST_F(PossibleMovesTest, TheListIsAppendedToNotCleared) {
    MakeBoard("R R G R");
    // The cell (9, 9) lies outside this board of four by one, so the entry cannot be confused with
    // a found move. The search adds the R at (3, 0), which moves left to complete three.
    Moves moves = {PowerUpSwap({9, 9}, {9, 8}, true)};
    GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(board, moves);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].indicesCompletingMatch, IntVector2(9, 9));
    EXPECT_EQ(moves[1].indicesCompletingMatch, IntVector2(3, 0));
}

struct EdgeCase {
    const char* name;
    const char* rows;
    // Changes the built board before the search, or nothing.
    std::function<void(GameBoard&)> setUp;
    // The counts are nested: moves is the whole list, powerUpSwaps the part that sets off a
    // power-up, and powerUpPairs the part of those whose partner is a power-up too.
    int moves;
    int powerUpSwaps;
    int powerUpPairs;
};

class PossibleMovesEdgeTest : public PossibleMovesTest,
                              public ::testing::WithParamInterface<EdgeCase> {};

constexpr const char* NO_MOVE =
    "R G B Y\n"
    "B Y R G\n"
    "R G B Y";
// NO_MOVE with the Y at (1, 1) replaced by a power-up, so the moves counted on this board come
// from the M alone.
constexpr const char* LONE_METEOR =
    "R G B Y\n"
    "B M R G\n"
    "R G B Y";

TEST_P(PossibleMovesEdgeTest, CountsTheMovesOfTheBoard) {
    const EdgeCase& c = GetParam();
    SCOPED_TRACE(c.name);
    MakeBoard(c.rows);
    // A case without a change holds an empty function, and calling that would throw
    // std::bad_function_call.
    if (c.setUp)
        c.setUp(*board);
    const Moves moves = AllMoves();
    int powerUpSwaps = 0;
    int powerUpPairs = 0;
    for (const BoardItemPotentialMatch& move : moves) {
        powerUpSwaps += move.IsPowerUpSwap() ? 1 : 0;
        if (move.secondPowerUpIndices) {
            ++powerUpPairs;
            // In a pair the partner is recorded as the second power-up only, so the blocking cell
            // has to stay unset.
            EXPECT_FALSE(move.indicesBlockingMatch.has_value());
            EXPECT_EQ(move.potentialMatchShape, nullptr);
        }
    }
    EXPECT_EQ(static_cast<int>(moves.size()), c.moves) << Describe(moves);
    EXPECT_EQ(powerUpSwaps, c.powerUpSwaps);
    EXPECT_EQ(powerUpPairs, c.powerUpPairs);
    // The yes-or-no search has to agree with the full list on the same board.
    EXPECT_EQ(board->ConnectionsAvailable(), c.moves > 0);
}

// Side by side, M and H have four neighbours each, which makes 8 swaps, and their own pair is
// among both sets, hence 2 pairs. In \"R R G R\" the last R moves left onto the G. A chain on that
// G stops the move, while a chain on the second R does not, because that diz only stays where it
// is and is matched.
INSTANTIATE_TEST_SUITE_P(
    Cases, PossibleMovesEdgeTest,
    ::testing::Values(
        EdgeCase{"no diz completes a shape in one move", NO_MOVE, {}, 0, 0, 0},
        EdgeCase{
            "a lone power-up swaps with each neighbour, match or not", LONE_METEOR, {}, 4, 4, 0},
        EdgeCase{"a power-up on a cell nothing passes", LONE_METEOR,
                 [](GameBoard& b) {
                     // Only the floor differs from the case before, yet the count drops from 4 to
                     // 0.
                     SealCell(b, {1, 1});
                 },
                 0, 0, 0},
        EdgeCase{"a power-up over a gap, which items pass", LONE_METEOR,
                 [](GameBoard& b) {
                     // With a real gap under the power-up the four swaps remain: what decides is
                     // whether items can pass the cell.
                     CreateBoardSpaceAtIndices(&b, {1, 1},
                                               BoardSpaceDescriptor(BoardItemType::GapSpace))
                         .Work();
                 },
                 4, 4, 0},
        EdgeCase{"a locked power-up", LONE_METEOR,
                 [](GameBoard& b) {
                     // Here the diz itself is locked. The next two cases hold the power-up with a
                     // tile instead, and the outcome is the same.
                     b.GetDiz({1, 1})->Lock();
                 },
                 0, 0, 0},
        EdgeCase{"a blocked power-up",
                 "R G B Y\n"
                 "B M* R G\n"
                 "R G B Y",
                 {},
                 0,
                 0,
                 0},
        EdgeCase{"a chained power-up",
                 "R G B Y\n"
                 "B M^ R G\n"
                 "R G B Y",
                 {},
                 0,
                 0,
                 0},
        EdgeCase{"two power-ups side by side give a move from each side",
                 "R G B Y\n"
                 "B M H G\n"
                 "R G B Y",
                 {},
                 8,
                 8,
                 2},
        EdgeCase{"the move of an unchained diz", "R R G R", {}, 1, 0, 0},
        EdgeCase{"a chained diz neither moves nor is moved onto", "R R G^ R", {}, 0, 0, 0},
        EdgeCase{"a chained diz still takes part in a match", "R R^ G R", {}, 1, 0, 0},
        EdgeCase{"a blocked diz takes part in nothing", "R R* G R", {}, 0, 0, 0}),
    solvane::testing::CaseName());

// A tutorial step's white list must hold every cell of a move, the moving and
// the displaced diz included.
TEST_F(PossibleMovesTest, TheWhiteListKeepsOnlyMovesWhollyInsideIt) {
    MakeBoard(
        "R B R R G\n"
        "G R G B M\n"
        "Y G Y B H");
    struct Case {
        const char* name;
        std::vector<IntVector2> whiteList;
        Moves expected;
    };
    // The three cells of the first case are the finished row of G, but the G that completes it
    // comes from (1, 0), so the move appears only once that cell is listed. In the last case the
    // swaps with plain davi drop out, as they need (3, 0), (3, 1) or (4, 2).
    const Case cases[] = {
        {"every cell of the three but not the moving diz", {{0, 1}, {1, 1}, {2, 1}}, {}},
        {"the moving diz as well",
         {{0, 1}, {1, 1}, {2, 1}, {1, 0}},
         {MatchMove({{0, 1}, {1, 1}, {2, 1}}, {1, 0}, {1, 1}, MatchShapeID::ThreeInARow)}},
        {"the two power-ups: both of their swaps, none with a third cell",
         {{4, 0}, {4, 1}},
         {PowerUpSwap({4, 0}, {4, 1}, true), PowerUpSwap({4, 1}, {4, 0}, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Moves moves;
        GameBoardMatchUtilities::GetGameBoardPotentialMatches(board, moves, c.whiteList);
        EXPECT_EQ(Describe(moves), Describe(c.expected));
    }
}

TEST(BoardItemPotentialMatchTest, AllCellsMustLieInTheWhiteList) {
    BoardItemPotentialMatch move;
    move.indicesReadyToMatch = {{0, 0}, {1, 0}, {2, 0}};
    move.indicesCompletingMatch = IntVector2(2, 1);
    move.indicesBlockingMatch = IntVector2(2, 0);
    const std::vector<IntVector2> all = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    EXPECT_TRUE(move.AreAllItemsWithinIdxs(all));
    // First the mover's cell (2, 1) is left out, then the ready cell (0, 0); one missing cell is
    // enough to refuse the move.
    EXPECT_FALSE(move.AreAllItemsWithinIdxs(std::vector<IntVector2>(all.begin(), all.end() - 1)));
    EXPECT_FALSE(move.AreAllItemsWithinIdxs(std::vector<IntVector2>(all.begin() + 1, all.end())));
    // The blocking cell is checked in its own right: the ready cells and the mover still lie in
    // the list, but (5, 5) does not.
    move.indicesBlockingMatch = IntVector2(5, 5);
    EXPECT_FALSE(move.AreAllItemsWithinIdxs(all));
    // An unset cell demands nothing. Swaps of two power-ups depend on this, since they have no
    // blocking cell.
    move.indicesBlockingMatch.reset();
    EXPECT_TRUE(move.AreAllItemsWithinIdxs(all));
}

TEST_F(PossibleMovesTest, MatchesForADizCoverItsGlobOnlyAndMarkNothing) {
    MakeBoard(
        "G G G Y\n"
        "R R R B");
    std::vector<std::unique_ptr<BoardItemMatch>> matches;
    // The row of G above is a ready match as well, but the question is about the R at (1, 0), so
    // only the row of R comes back.
    GameBoardMatchUtilities::GetGameBoardMatchesForDiz(board, board->GetDiz({1, 0}), matches);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]->Shape().ShapeID(), MatchShapeID::ThreeInARow);
    // The items run from left to right, although the search was asked about the diz in the middle.
    EXPECT_EQ(matches[0]->ItemsForMatch(),
              (std::vector<BoardItem*>{board->GetDiz({0, 0}), board->GetDiz({1, 0}),
                                       board->GetDiz({2, 0})}));
    EXPECT_EQ(matches[0]->OriginItem(), nullptr);
    board->ItemPicker().ForeachBoardItem(
        [](BoardItem& item) { EXPECT_FALSE(item.MarkedForRemoval()); });

    // Emptied first, so the check below speaks for the second call alone. The B at (3, 0) has no
    // match of its own, and the two rows elsewhere on the board must not be reported for it.
    matches.clear();
    GameBoardMatchUtilities::GetGameBoardMatchesForDiz(board, board->GetDiz({3, 0}), matches);
    EXPECT_TRUE(matches.empty());
}

}  // namespace
