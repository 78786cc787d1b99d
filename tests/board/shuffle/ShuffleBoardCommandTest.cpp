/*
 * Tests the command that plays a finished shuffle: marked davi pop out at their old places and pop
 * back in at their new cells. ShuffleAnimated changes the model and keeps the list of davi taking
 * part, and Run then starts the command, so the two must be called in that order. Time moves on
 * just through Step, which lets the first test measure each pop frame by frame while the others
 * look at the state at the end.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/shuffle/ShuffleBoardCommand.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/shuffle/ShuffleTestBoards.h"
#include "tests/support/BoardFixture.h"

namespace {

// A millisecond per frame spreads the 0.01 s between neighbouring pops over ten frames, enough to
// measure it.
constexpr double FRAME = 0.001;
// One frame either way: the pops start and end on frame boundaries.
constexpr double TOLERANCE = 0.0025;

// When each visual's pops began and ended, seen frame by frame.
struct PopTimes {
    // Here and in the next two fields, -1 means that the moment has not been seen yet.
    double outStart = -1;
    double outEnd = -1;
    double inStart = -1;
    float oldX = 0;
    int newColumn = 0;
};

class ShuffleBoardCommandTest : public solvane::testing::BoardFixture {
protected:
    // Shuffles the stuck board with animation, accepting the first arrangement.
    void ShuffleAnimated() {
        MakeBoard(solvane::testing::STUCK_WITH_HELD_DAVI);
        int asked = 0;
        // The first question is about the untouched board and gets a no, the second is about the
        // first arrangement and gets a yes.
        ShuffleJob job(
            board, [&asked](GameBoard&) { return ++asked >= 2; }, true);
        job.Work();
        ASSERT_TRUE(job.FoundArrangement());
        // The job ends with this method, so the list is kept in the fixture for the checks.
        shuffled = job.DaviForShuffle();
    }

    std::shared_ptr<ShuffleBoardCommand> Run() {
        auto command = std::make_shared<ShuffleBoardCommand>(board, [this] { ++sounds; });
        // The handler is added before Execute because the command can complete inside that call,
        // as it does when no diz is marked.
        command->CompleteEvent().Add(
            [this](KeloDesignPatterns::Command::Command&) { completed = true; });
        command->Execute();
        return command;
    }

    // The visual's scale stands for the progress of a pop: 1 at rest, above 1 while it swells, and
    // near 0 when it is gone.
    static float ScaleOf(const Diz* diz) { return diz->Visuals()->GetTransform()->LocalScale().x; }

    std::vector<Diz*> shuffled;
    int sounds = 0;
    bool completed = false;
};

TEST_F(ShuffleBoardCommandTest, PopsOutLeftToRightAndBackInRightToLeft) {
    ShuffleAnimated();
    std::map<Diz*, PopTimes> times;
    // Read between the shuffle and the command: the object still stands at its old place while the
    // indices already name the new cell, so each entry holds both ends of the journey.
    for (Diz* diz : shuffled)
        times[diz] = {-1, -1, -1, diz->GetTransform()->Position().x, diz->CurrentIndices().x};
    Run();
    // The sound belongs to the start, before any frame has passed.
    EXPECT_EQ(sounds, 1);
    double now = 0;
    for (int frame = 0; frame < 2000 && !completed; ++frame) {
        Step(FRAME);
        now += FRAME;
        // Each diz goes through three stages in order: swelling past 1 starts its pop-out,
        // shrinking to almost 0 ends it, and growing again starts its pop-in. The stages already
        // recorded decide which test applies next.
        for (auto& [diz, t] : times) {
            const float scale = ScaleOf(diz);
            if (t.outStart < 0 && scale > 1.0001f)
                t.outStart = now;
            else if (t.outStart >= 0 && t.outEnd < 0 && scale < 0.0001f)
                t.outEnd = now;
            else if (t.outEnd >= 0 && t.inStart < 0 && scale > 0.0001f)
                t.inStart = now;
        }
    }
    ASSERT_TRUE(completed);

    std::vector<PopTimes> byOut;
    for (const auto& [diz, t] : times)
        byOut.push_back(t);
    // The map is ordered by pointer, which says nothing about time, so the entries are sorted by
    // the start that was observed.
    std::sort(byOut.begin(), byOut.end(),
              [](const PopTimes& a, const PopTimes& b) { return a.outStart < b.outStart; });
    for (std::size_t k = 0; k < byOut.size(); ++k) {
        SCOPED_TRACE(k);
        // The k-th diz starts k hundredths of a second after the first, so the fourth, with k = 3,
        // starts at about 0.03 s.
        EXPECT_NEAR(byOut[k].outStart - byOut[0].outStart, 0.01 * static_cast<double>(k),
                    TOLERANCE);
        EXPECT_NEAR(byOut[k].outEnd - byOut[k].outStart, 0.2, TOLERANCE);
        if (k > 0) {
            // Davi of one column share their x, so equal values are allowed.
            EXPECT_LE(byOut[k - 1].oldX, byOut[k].oldX);
        }
    }
    std::vector<PopTimes> byIn = byOut;
    std::sort(byIn.begin(), byIn.end(),
              [](const PopTimes& a, const PopTimes& b) { return a.inStart < b.inStart; });
    // The pop-ins start once the last pop-out is over.
    EXPECT_GE(byIn.front().inStart, byOut.back().outEnd - TOLERANCE);
    for (std::size_t k = 0; k < byIn.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(byIn[k].inStart - byIn[0].inStart, 0.01 * static_cast<double>(k), TOLERANCE);
        // Pop-ins run from the highest new column down, again with equal columns allowed.
        if (k > 0) {
            EXPECT_GE(byIn[k - 1].newColumn, byIn[k].newColumn);
        }
    }
}

TEST_F(ShuffleBoardCommandTest, LeavesEveryDizSettledAndShownInItsNewCell) {
    ShuffleAnimated();
    Run();
    // Frames of ordinary length, far coarser than in the timing test, must still bring each diz
    // exactly to rest.
    for (int frame = 0; frame < 120 && !completed; ++frame)
        Step(1.0 / 60);
    ASSERT_TRUE(completed);
    solvane::testing::ExpectDaviSettledInTheirCells(*board);
    // The check above looks at the diz objects; the visual has a transform of its own, whose
    // offset and scale must be back at rest too.
    for (Diz* diz : shuffled) {
        const engine::Vector3 offset = diz->Visuals()->GetTransform()->LocalPosition();
        EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(ScaleOf(diz), 1.0f);
    }
    EXPECT_FALSE(board->HasAnimatingDavi());
}

// A shuffle that restored the board marks nothing: only the sound plays.
TEST_F(ShuffleBoardCommandTest, WithNothingMarkedOnlyTheSoundPlays) {
    MakeBoard(solvane::testing::STUCK_WITH_HELD_DAVI);
    // The condition refuses everything, so the job restores the board and leaves no marks although
    // animation is on.
    ShuffleJob job(
        board, [](GameBoard&) { return false; }, true);
    job.Work();
    const std::string before = solvane::testing::AsciiBoard::Describe(*board);
    Run();
    // No frame has been stepped, so the command has completed inside Execute.
    EXPECT_TRUE(completed);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(solvane::testing::AsciiBoard::Describe(*board), before);
}

}  // namespace
