/*
 * Tests the repaint that gives a stuck board new colours when no rearrangement of its davi helps.
 * The repaint is run by itself, through ShuffleWithRepaintFallback, and together with the
 * ShuffleBoardCommand that plays the animation. StateOf takes snapshots of diz, cell and model
 * colour to compare before and after, while ShownColor reads what the player sees, which may lag
 * behind the model until the command has run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/shuffle/RepaintDaviForPossibleMove.h"
#include "board/rules/shuffle/ShuffleBoardCommand.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ClassicDizVisual.h"
#include "tests/board/shuffle/ShuffleTestBoards.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;

// No colour appears three times, so no arrangement ever offers a move; the
// anchor and the chained B keep their cells and colours whatever happens.
constexpr const char* NO_ARRANGEMENT_WORKS =
    "R R G\n"
    "G a Y\n"
    "P B^ C";

// The pointer is kept beside the cell so that a test can tell a repainted diz from another diz
// that took its place.
struct DizState {
    Diz* diz;
    IntVector2 cell;
    DizColor color;
};

// Entries stand in the order ForeachDiz visits the davi, so two snapshots can be compared index by
// index as long as no diz has changed its cell.
std::vector<DizState> StateOf(GameBoard& board) {
    std::vector<DizState> state;
    board.ItemPicker().ForeachDiz([&state](Diz& diz) {
        state.push_back({&diz, diz.CurrentIndices(), diz.GetDizColor()});
    });
    return state;
}

// The colour a classic diz's visual shows, read back from its sprite.
DizColor ShownColor(const Diz& diz) {
    // Meant for classic davi, whose visual has the six colour sprites; the tests filter out an
    // anchor before they ask.
    auto* visual = dynamic_cast<ClassicDizVisual*>(diz.Visuals());
    const engine::Sprite& shown = visual->DisplaySprite()->GetSprite();
    const std::pair<DizColor, const engine::Sprite*> sprites[] = {
        {DizColor::Red, &visual->redDizSprite},       {DizColor::Green, &visual->greenDizSprite},
        {DizColor::Blue, &visual->blueDizSprite},     {DizColor::Yellow, &visual->yellowDizSprite},
        {DizColor::Purple, &visual->purpleDizSprite}, {DizColor::Cyan, &visual->cyanDizSprite},
    };
    for (const auto& [color, sprite] : sprites) {
        if (shown == *sprite)
            return color;
    }
    // A sprite that matches none of the six gives None, which makes a comparison with a real
    // colour fail.
    return DizColor::None;
}

using RepaintDaviForPossibleMoveTest = solvane::testing::BoardFixture;

TEST_F(RepaintDaviForPossibleMoveTest, NewColoursGiveAStuckBoardAMoveWithoutMovingAnyDiz) {
    MakeBoard(NO_ARRANGEMENT_WORKS);
    const std::vector<DizState> before = StateOf(*board);
    // The plain shuffle runs first to prove the premise: it finds nothing and puts the board back,
    // so the repaint starts from the layout above.
    ShuffleJob shuffle(board, &ShuffleJob::HasMoveAndNoMatch, false);
    shuffle.Work();
    ASSERT_FALSE(shuffle.FoundArrangement());
    ASSERT_EQ(AsciiBoard::Describe(*board), "R R G\nG a Y\nP B^ C");

    RepaintDaviForPossibleMove repaint(board, &ShuffleJob::HasMoveAndNoMatch, false);
    repaint.Work();
    ASSERT_TRUE(repaint.Succeeded());
    EXPECT_GE(repaint.TriesMade(), 1);
    // The colours are drawn at random, so the test can bound the number of tries but not fix it.
    EXPECT_LE(repaint.TriesMade(), RepaintDaviForPossibleMove::MAX_REPAINT_TRIES);
    EXPECT_TRUE(board->ConnectionsAvailable());
    EXPECT_TRUE(board->HasNoMatches());

    const std::vector<DizColor>& options = board->CurrentAvailableColorOptions();
    const std::vector<DizState> after = StateOf(*board);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].diz, before[i].diz);
        EXPECT_EQ(after[i].cell, before[i].cell);
        // The last constructor argument, false, turns animation off, so no diz may be left waiting
        // for a command.
        EXPECT_FALSE(after[i].diz->NeedShuffleToIndices());
        // The bottom row is y = 0, so the anchor in the middle is (1, 1) and the chained B below
        // it is (1, 0).
        const bool held = after[i].cell == IntVector2(1, 1) || after[i].cell == IntVector2(1, 0);
        if (held) {
            EXPECT_EQ(after[i].color, before[i].color);
        } else {
            // The colour need not differ from the old one; it just has to be among those the board
            // currently offers.
            EXPECT_NE(std::find(options.begin(), options.end(), after[i].color), options.end());
        }
    }
}

TEST_F(RepaintDaviForPossibleMoveTest, ABoardNoColourCanSaveIsGivenBackAsItWas) {
    // Two by two: no single swap ever completes a shape.
    MakeBoard(
        "R G\n"
        "B Y");
    // Run with animation on, so that giving up must also clear the marks and leave the sprites in
    // step with the model colours, as checked below.
    RepaintDaviForPossibleMove repaint(board, &ShuffleJob::HasMoveAndNoMatch, true);
    repaint.Work();
    EXPECT_FALSE(repaint.Succeeded());
    EXPECT_EQ(repaint.TriesMade(), RepaintDaviForPossibleMove::MAX_REPAINT_TRIES);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G\nB Y");
    board->ItemPicker().ForeachDiz([](Diz& diz) {
        EXPECT_FALSE(diz.NeedShuffleToIndices());
        EXPECT_EQ(ShownColor(diz), diz.GetDizColor());
    });
    // When the shuffle and the repaint both fail, the combined call reports false and leaves the
    // layout unchanged as well.
    EXPECT_FALSE(
        ShuffleJob::ShuffleWithRepaintFallback(board, &ShuffleJob::HasMoveAndNoMatch, true));
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G\nB Y");
}

TEST_F(RepaintDaviForPossibleMoveTest, TheShuffleFallsBackOnNewColoursOnlyWhenNoMoveIsLeft) {
    MakeBoard(NO_ARRANGEMENT_WORKS);
    // No colour occurs three times here, so rearranging alone cannot succeed; true means that the
    // repaint stepped in.
    EXPECT_TRUE(
        ShuffleJob::ShuffleWithRepaintFallback(board, &ShuffleJob::HasMoveAndNoMatch, false));
    EXPECT_TRUE(ShuffleJob::HasMoveAndNoMatch(*board));

    // A chained match no arrangement can break, but a move: the board is
    // playable as it is, so it keeps its colours.
    MakeBoard("R^ R^ R^ G R");
    // Swapping the G with the last R gives R R R R G, which is the move. The three chained R stay
    // a match throughout, so HasMoveAndNoMatch cannot hold here, yet the call below returns true.
    ASSERT_TRUE(board->ConnectionsAvailable());
    const std::string before = AsciiBoard::Describe(*board);
    EXPECT_TRUE(
        ShuffleJob::ShuffleWithRepaintFallback(board, &ShuffleJob::HasMoveAndNoMatch, false));
    EXPECT_EQ(AsciiBoard::Describe(*board), before);
}

// Animated, the player sees the old colours until each diz pops back in.
TEST_F(RepaintDaviForPossibleMoveTest, AnimatedTheNewColoursShowAsTheDaviPopBackIn) {
    MakeBoard(NO_ARRANGEMENT_WORKS);
    // Taken before the shuffle, so state.color is the old colour while state.diz leads to the diz
    // as it is afterwards.
    const std::vector<DizState> before = StateOf(*board);
    ASSERT_TRUE(
        ShuffleJob::ShuffleWithRepaintFallback(board, &ShuffleJob::HasMoveAndNoMatch, true));
    int repainted = 0;
    for (const DizState& state : before) {
        // The anchor has no colour sprites to read back, so it is left out.
        if (state.diz->GetBoardItemType() != BoardItemType::ClassicDiz)
            continue;
        EXPECT_EQ(ShownColor(*state.diz), state.color);
        repainted += state.diz->NeedShuffleToIndices() ? 1 : 0;
    }
    // Nine cells less the anchor and the chained B. The chained B passes the filter above as a
    // classic diz but is not marked.
    EXPECT_EQ(repainted, 7);

    bool completed = false;
    auto command = std::make_shared<ShuffleBoardCommand>(board);
    command->CompleteEvent().Add(
        [&completed](KeloDesignPatterns::Command::Command&) { completed = true; });
    command->Execute();
    // The test gives up its own reference before a single frame has run, so the command has to
    // stay alive by other means until it completes.
    command.reset();
    // At most 120 frames of 1/60 s, which is two seconds; a command that hangs fails the check
    // below instead of looping on.
    for (int frame = 0; frame < 120 && !completed; ++frame)
        Step(1.0 / 60);
    ASSERT_TRUE(completed);
    board->ItemPicker().ForeachDiz([](Diz& diz) {
        if (diz.GetBoardItemType() == BoardItemType::ClassicDiz) {
            EXPECT_EQ(ShownColor(diz), diz.GetDizColor());
        }
    });
    solvane::testing::ExpectDaviSettledInTheirCells(*board);
}

}  // namespace
