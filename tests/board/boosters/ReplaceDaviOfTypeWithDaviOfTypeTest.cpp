/*
 * Runs the command that swaps davi of one kind for davi of another, on small boards drawn as text
 * and with a seeded random generator. Most tests call GetPlacementForDavi once to learn which
 * cells a seed picks and in what order, set the same seed again, and then execute the command, so
 * that its own draws pick the same cells. That holds only while the board stays unchanged between
 * the two calls. The checks then follow the picked cells through time: their kind, colour, scale
 * and the order in which they change.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/DizDescriptor.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/boosters/ReplaceDaviOfTypeWithDaviOfType.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;
using Replace = ReplaceDaviOfTypeWithDaviOfType;

class ReplaceDaviTest : public solvane::testing::BoardFixture {
protected:
    // Starts the command and runs the clock until it has completed.
    void RunToCompletion(const std::shared_ptr<Replace>& command, double limit = 10.0) {
        // The handler writes to this local through a reference, so it has to be subscribed before
        // Execute, or a command that completes at once would go unnoticed.
        bool done = false;
        command->CompleteEvent().Add([&](KeloDesignPatterns::Command::Command&) { done = true; });
        command->Execute();
        // The limit counts a sixtieth of a second for each Step, so 10.0 gives up after about 600
        // steps instead of hanging the test.
        for (double t = 0; !done && t < limit; t += 1.0 / 60.0)
            Step();
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(done);
    }

    // Keeps the order of the cells given, so two results for the same list compare position by
    // position. Each cell must hold a diz, as the pointer is used unchecked.
    std::vector<DizColor> ColorsAt(const std::vector<IntVector2>& cells) const {
        std::vector<DizColor> colors;
        for (IntVector2 cell : cells)
            colors.push_back(board->GetDiz(cell)->GetDizColor());
        return colors;
    }

    // Drops the new kinds from a placement and keeps its order, which is the order of the picks.
    static std::vector<IntVector2> Cells(const Replace::Placement& placement) {
        std::vector<IntVector2> cells;
        for (const auto& entry : placement)
            cells.push_back(entry.first);
        return cells;
    }
};

// Asks for five anchors on a board that has two, so the command can't reach its count and has to
// end at the draw limit.
TEST_F(ReplaceDaviTest, PlacementFindsOnlyTargetKindsAndStopsAfterAHundredDraws) {
    MakeBoard(
        "R G B Y\n"
        "G a B R\n"
        "B Y R a");
    auto command = std::make_shared<Replace>(board, 5, BoardItemType::AnchorDiz,
                                             BoardItemType::ClassicDiz, DizColor::Red, 0.0f, false);
    engine::Random::InitState(77);
    const Replace::Placement placement = command->GetPlacementForDavi();
    // Taken before the seed is set again below, since the draws by hand go through the same global
    // generator.
    const engine::Random::State after = engine::Random::GetState();

    // The same draws by hand: x then y per draw, a cell counts once.
    engine::Random::InitState(77);
    std::vector<IntVector2> expected;
    for (int draw = 0; draw < Replace::MAX_PLACEMENT_DRAWS; ++draw) {
        // Values in braces are evaluated from left to right, so x is drawn before y. The ranges
        // follow the board's four columns and three rows.
        const IntVector2 cell{engine::Random::Range(0, 4), engine::Random::Range(0, 3)};
        // The text lists the top row first while y counts from the bottom: the anchor in the
        // middle row is {1, 1} and the one ending the bottom row is {3, 0}.
        const bool isAnchor = cell == IntVector2{1, 1} || cell == IntVector2{3, 0};
        if (isAnchor && std::find(expected.begin(), expected.end(), cell) == expected.end())
            expected.push_back(cell);
    }
    EXPECT_EQ(Cells(placement), expected);
    // Guards the comparison above: two lists that both missed an anchor would be equal as well.
    ASSERT_EQ(placement.size(), 2u);
    for (const auto& entry : placement)
        EXPECT_EQ(entry.second, BoardItemType::ClassicDiz);
    // Fewer davi than asked for: every one of the hundred draws was spent.
    const engine::Random::State byHand = engine::Random::GetState();
    // A command that stopped on finding the second anchor would have drawn fewer numbers and left
    // the generator in another state.
    EXPECT_EQ(after.s0, byHand.s0);
    EXPECT_EQ(after.s3, byHand.s3);
}

TEST_F(ReplaceDaviTest, ReplacesOneAfterAnotherWithoutCountingTowardGoals) {
    MakeBoard(
        "a R\n"
        "G a");
    auto command =
        std::make_shared<Replace>(board, 2, BoardItemType::AnchorDiz, BoardItemType::ClassicDiz,
                                  DizColor::Purple, 0.5f, false);
    // Looking up the placement uses up random numbers itself, so the seed is set once for the
    // lookup and again for the command.
    engine::Random::InitState(3);
    const std::vector<IntVector2> order = Cells(command->GetPlacementForDavi());
    ASSERT_EQ(order.size(), 2u);
    engine::Random::InitState(3);
    command->Execute();

    // The first shrinks in its cell, then gives way; the second waits its turn.
    app->AdvanceTo(0.05);
    // This pointer is used only while the old diz still holds its cell; later checks ask the board
    // again, because by then another diz stands there.
    Diz* first = board->GetDiz(order[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBoardItemType(), BoardItemType::AnchorDiz);
    EXPECT_LT(first->GetTransform()->LocalScale().x, 1.0f);
    app->AdvanceTo(0.4);
    ASSERT_NE(board->GetDiz(order[0]), nullptr);
    EXPECT_EQ(board->GetDiz(order[0])->GetBoardItemType(), BoardItemType::ClassicDiz);
    // The new diz has full scale, so nothing of the old one's shrinking is left in the cell.
    EXPECT_EQ(board->GetDiz(order[0])->GetTransform()->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(board->GetDiz(order[1])->GetBoardItemType(), BoardItemType::AnchorDiz);
    EXPECT_EQ(board->GetDiz(order[1])->GetTransform()->LocalScale(), engine::Vector3::One());
    app->AdvanceTo(0.8);
    EXPECT_EQ(AsciiBoard::Describe(*board),
              "P R\n"
              "G P");
    // The director hears of no cleared diz, which keeps the swapped anchors out of the goals.
    EXPECT_TRUE(director->cleared.empty());
}

struct ColorCase {
    const char* name;
    DizColor newColor;
    bool variety;
};

// Joins the helpers of the fixture above with a parameter, so one test body serves every colour
// rule.
class ReplaceColorTest : public ReplaceDaviTest, public ::testing::WithParamInterface<ColorCase> {};

// Eight classic davi replaced by classic davi, under each colour rule.
TEST_P(ReplaceColorTest, ColourFollowsTheRule) {
    const ColorCase& param = GetParam();
    MakeBoard(
        "R G B Y\n"
        "Y B G R");
    // Has to stay in the ascending order of DizColor, because the variety check compares it with a
    // sorted list.
    const std::vector<DizColor> levelColors{DizColor::Red, DizColor::Green, DizColor::Blue,
                                            DizColor::Yellow};
    board->SetCurrentAvailableColorOptions(levelColors);
    auto command =
        std::make_shared<Replace>(board, 8, BoardItemType::ClassicDiz, BoardItemType::ClassicDiz,
                                  param.newColor, 0.0f, param.variety);
    engine::Random::InitState(11);
    const std::vector<IntVector2> order = Cells(command->GetPlacementForDavi());
    // All eight cells must come up within the draw limit; with a seed that misses one, the checks
    // by halves below would not fit.
    ASSERT_EQ(order.size(), 8u);
    // Read before the run, since the davi in these cells are replaced by it.
    const std::vector<DizColor> before = ColorsAt(order);
    engine::Random::InitState(11);
    RunToCompletion(command);
    const std::vector<DizColor> after = ColorsAt(order);

    if (param.newColor == DizColor::None) {
        EXPECT_EQ(after, before);
    } else if (param.newColor != DizColor::ALL_COLORS) {
        EXPECT_EQ(after, std::vector<DizColor>(8, param.newColor));
    } else if (param.variety) {
        // Every colour once in the first four, and again in the next four.
        for (int half = 0; half < 2; ++half) {
            // The halves follow the order of the picks, not of the board: half 0 takes picks 0 to
            // 3, half 1 picks 4 to 7.
            std::vector<DizColor> four(after.begin() + half * 4, after.begin() + half * 4 + 4);
            std::sort(four.begin(), four.end());
            EXPECT_EQ(four, levelColors) << "half " << half;
        }
    } else {
        // A classic diz needs a real colour: each gets one of the level's.
        for (DizColor color : after)
            EXPECT_NE(std::find(levelColors.begin(), levelColors.end(), color), levelColors.end());
    }
}

// Cyan is not among the level's colours, so that case shows that a fixed colour is used as given.
// The names become part of the test names, where only letters, digits and underscores may stand.
INSTANTIATE_TEST_SUITE_P(Rules, ReplaceColorTest,
                         ::testing::Values(ColorCase{"KeepsOldColour", DizColor::None, false},
                                           ColorCase{"OneColour", DizColor::Cyan, false},
                                           ColorCase{"Variety", DizColor::ALL_COLORS, true},
                                           ColorCase{"AllColoursWithoutVariety",
                                                     DizColor::ALL_COLORS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pending replacement must not trust the diz object alone: the object can be alive and of the
// right kind, yet stand in another cell by the time its turn comes.
TEST_F(ReplaceDaviTest, AReplacementWhoseDizLeftItsCellLeavesTheCellAlone) {
    MakeBoard(
        "a R R\n"
        "G a G");
    auto command =
        std::make_shared<Replace>(board, 2, BoardItemType::AnchorDiz, BoardItemType::ClassicDiz,
                                  DizColor::Purple, 1.0f, false);
    engine::Random::InitState(3);
    const std::vector<IntVector2> order = Cells(command->GetPlacementForDavi());
    ASSERT_EQ(order.size(), 2u);
    engine::Random::InitState(3);
    command->Execute();
    app->AdvanceTo(0.3);

    // Before its turn, the second anchor goes back to its pool, and the pool
    // hands the same object out again for another cell.
    Diz* second = board->GetDiz(order[1]);
    second->ClearIndicesAndRecylce();
    const IntVector2 elsewhere{2, 1};
    // The red diz has to go first, so that the anchor taken from the pool finds its cell empty.
    board->GetDiz(elsewhere)->ClearIndicesAndRecylce();
    Diz* reused = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
        board, DizDescriptor(BoardItemType::AnchorDiz), elsewhere, false);
    // The test depends on this: with a different object from the pool, the case of a reused diz
    // would not arise.
    ASSERT_EQ(reused, second);
    // And a diz of another kind fills the emptied cell.
    Diz* filler = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
        board, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Yellow), order[1], false);

    // Runs past the second turn, which the 1.0f puts well after the 0.3 reached so far.
    app->AdvanceTo(2.0);
    EXPECT_EQ(board->GetDiz(order[0])->GetDizColor(), DizColor::Purple);
    EXPECT_EQ(board->GetDiz(order[1]), filler);
    EXPECT_EQ(filler->GetDizColor(), DizColor::Yellow);
    EXPECT_EQ(board->GetDiz(elsewhere), reused);
    // Full scale shows that the late turn did not start shrinking the diz in its new cell either.
    EXPECT_EQ(reused->GetTransform()->LocalScale(), engine::Vector3::One());
}

}  // namespace
