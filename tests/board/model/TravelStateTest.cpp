/*
 * Compares the board's kept answer to whether any diz is travelling with a fresh scan of the davi
 * in its cells. One test runs a list of hand-written changes on a single board, the other makes
 * 400 random ones from a fixed seed. Both ask after each change, so an update that was missed
 * shows at the step that caused it.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "tests/support/BoardFixture.h"

namespace {

// What the board's kept answer must always equal: some diz held by a cell of
// the grid is not at rest or still has to move.
bool ScanSaysTravelling(GameBoard& board) {
    // Either condition is enough: a diz at rest that still has to move counts as travelling. Once
    // true, the answer stays true for the rest of the scan.
    bool travelling = false;
    board.ItemPicker().ForeachDiz([&travelling](Diz& diz) {
        travelling = travelling || !diz.IsAtFullRest() || diz.NeedMoveToIndices();
    });
    return travelling;
}

class TravelStateTest : public solvane::testing::BoardFixture {};

TEST_F(TravelStateTest, TheKeptAnswerFollowsEveryChangeOfCellsAndDavi) {
    struct Case {
        const char* name;
        std::function<void(GameBoard&)> change;
        bool travelling;
    };
    // The cases share one board and must run in this order, as each starts from what the one
    // before left. For example, the fourth empties (1, 1) and the fifth drops the diz from (2, 2)
    // into it.
    const std::vector<Case> cases = {
        {"a diz stops resting",
         [](GameBoard& b) {
             b.GetDiz({0, 0})->ItemIsUnRested();
         },
         true},
        {"it rests again",
         [](GameBoard& b) {
             b.GetDiz({0, 0})->ItemReachedFullRest();
         },
         false},
        {"a diz has to move",
         [](GameBoard& b) {
             b.GetDiz({1, 1})->SetNeedMoveToIndices(true);
         },
         true},
        {"the moving diz leaves its cell",
         [](GameBoard& b) {
             // The diz leaves with its need to move still set. It stops counting because no cell
             // holds it any more.
             b.RemoveDiz({1, 1});
         },
         false},
        {"a travelling diz falls into an empty cell",
         [](GameBoard& b) {
             Diz* diz = b.GetDiz({2, 2});
             // Unrested while still in its cell, so the diz is already travelling when it is
             // removed and has to be counted again once AddDiz puts it into (1, 1).
             diz->ItemIsUnRested();
             b.RemoveDiz({2, 2});
             b.AddDiz({1, 1}, diz);
             diz->SetNextIndicesForTravelAndTrickleDown({1, 1});
         },
         true},
        {"it settles",
         [](GameBoard& b) {
             Diz* diz = b.GetDiz({1, 1});
             diz->SettledAtNextIndices();
             // Settling in the cell is not the end: the diz was unrested before its fall and has
             // to reach full rest too.
             diz->ItemReachedFullRest();
         },
         false},
        {"a travelling diz is destroyed",
         [](GameBoard& b) {
             Diz* diz = b.GetDiz({2, 0});
             diz->SetNeedMoveToIndices(true);
             // There is no RemoveDiz here: destroying the object must by itself take the diz out
             // of the count.
             engine::Object::DestroyImmediate(diz->GetGameObject());
         },
         false},
    };
    MakeBoard("R G B\nG B R\nB R G");
    EXPECT_FALSE(board->HasTravelingDavi());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*board);
        EXPECT_EQ(ScanSaysTravelling(*board), c.travelling) << "the case is wrongly drawn";
        EXPECT_EQ(board->HasTravelingDavi(), c.travelling);
        // Asked again with nothing changed, the same answer.
        EXPECT_EQ(board->HasTravelingDavi(), c.travelling);
    }
}

TEST_F(TravelStateTest, RandomChangesNeverLeaveTheKeptAnswerBehind) {
    engine::Random::InitState(9041);
    MakeBoard("R G B Y\nG B R G\nB R G B\nY B R Y");
    std::vector<Diz*> offBoard;
    for (int step = 0; step < 400; ++step) {
        const IntVector2 cell{engine::Random::Range(0, 4), engine::Random::Range(0, 4)};
        Diz* diz = board->GetDiz(cell);
        // Range leaves out its upper bound, as the cell indices 0 to 3 above need, so default
        // stands for a roll of 4. A roll that does not suit the cell, such as removing from an
        // empty one, changes nothing.
        switch (engine::Random::Range(0, 5)) {
            case 0:
                if (diz)
                    diz->ItemIsUnRested();
                break;
            case 1:
                if (diz)
                    diz->ItemReachedFullRest();
                break;
            case 2:
                if (diz)
                    diz->SetNeedMoveToIndices(engine::Random::Range(0, 2) == 0);
                break;
            case 3:
                if (diz) {
                    board->RemoveDiz(cell);
                    offBoard.push_back(diz);
                }
                break;
            default:
                if (!diz && !offBoard.empty()) {
                    // The diz comes back with whatever state it had or was given off the board, so
                    // adding one can turn the answer true.
                    board->AddDiz(cell, offBoard.back());
                    offBoard.back()->SetCurrentIndices(cell);
                    offBoard.pop_back();
                }
                break;
        }
        // A diz off the board travels or rests unseen.
        if (!offBoard.empty() && engine::Random::Range(0, 4) == 0)
            offBoard.front()->ItemIsUnRested();
        // Stops at the first difference, since the step that made it is the one to look at.
        ASSERT_EQ(board->HasTravelingDavi(), ScanSaysTravelling(*board)) << "step " << step;
    }
}

}  // namespace
