#include <string>

#include <gtest/gtest.h>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "foundation/text/EnumUtils.h"
#include "tests/support/BoardFixture.h"

namespace {

class DizMatchabilityTest : public solvane::testing::BoardFixture {};

// The searches read matchability and touchability through the cell's own
// tile; every kind, under every kind of tile and in every state a pass leaves
// it in, must answer what CanBeMatched and IsInteractable answer.
TEST_F(DizMatchabilityTest, TheAnswerUnderTheCellsTileIsCanBeMatched) {
    // One row per tile (none, block, chain, ice), one column per diz kind.
    MakeBoard(
        "R M M+ H H+ A A+ D D+ b a g n\n"
        "R* M* M+* H* H+* A* A+* D* D+* b* a* g* n*\n"
        "R^ M^ M+^ H^ H+^ A^ A+^ D^ D+^ b^ a^ g^ n^\n"
        "R~ M~ M+~ H~ H+~ A~ A+~ D~ D+~ b~ a~ g~ n~");
    struct State {
        const char* name;
        void (*apply)(Diz&);
    };
    const State states[] = {
        {"as built", [](Diz&) {}},
        {"unrested", [](Diz& diz) { diz.ItemIsUnRested(); }},
        {"rested again", [](Diz& diz) { diz.ItemReachedFullRest(); }},
        {"travelling",
         [](Diz& diz) { diz.SetNextIndicesForTravelAndTrickleDown(diz.CurrentIndices()); }},
        {"settled", [](Diz& diz) { diz.SettledAtNextIndices(); }},
        {"locked", [](Diz& diz) { diz.Lock(); }},
        {"unlocked", [](Diz& diz) { diz.UnLock(); }},
    };
    int matchable = 0;
    int unmatchable = 0;
    int interactable = 0;
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        board->ItemPicker().ForeachDiz([&](Diz& diz) {
            state.apply(diz);
            SCOPED_TRACE(KeloUtilities::EnumUtils::ToString(diz.GetBoardItemType()) + " at " +
                         diz.CurrentIndices().ToString());
            const BoardSpace* space = board->GetBoardSpace(diz.CurrentIndices());
            ASSERT_NE(space, nullptr);
            ASSERT_EQ(space->HeldDiz(), &diz);
            const bool expected = diz.CanBeMatched();
            EXPECT_EQ(diz.CanBeMatchedUnderTile(space->HeldTile()), expected);
            EXPECT_EQ(diz.IsInteractableUnderTile(space->HeldTile()), diz.IsInteractable());
            ++(expected ? matchable : unmatchable);
            interactable += diz.IsInteractable() ? 1 : 0;
        });
    }
    // Both answers were asked for, under tiles and without.
    EXPECT_GT(matchable, 0);
    EXPECT_GT(unmatchable, 0);
    EXPECT_GT(interactable, 0);
    EXPECT_LT(interactable, matchable + unmatchable);
}

}  // namespace
