/*
 * Checks what the visualiser does to the board for a hint: which cells are outlined and flash, and
 * which diz wiggle or get pushed. Play attaches the recording outline and starts play, so it comes
 * before any use of the visualiser. ShowBest then passes the handler's best match straight on,
 * with no idle wait. Expected cells are worked out from that match and compared with the outline's
 * record, the grid cells and the running animators, while pushes are found by sampling move roots
 * over many frames.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "tests/presentation/hints/HintsTestSupport.h"

namespace {

using solvane::testing::HintsFixture;

class GameBoardHintsVisualiserTest : public HintsFixture {
protected:
    // The board's best move, shown at once.
    BoardItemPotentialMatch ShowBest() {
        const std::optional<BoardItemPotentialMatch> best =
            Handler().GetHighestPriorityPotentialMatch();
        EXPECT_TRUE(best.has_value());
        Visualiser().VisualiseHintForPotentialMatch(*best);
        return *best;
    }
    // Where the move root of the diz at the cell has been pushed to.
    engine::Vector3 MoveRootOffset(IntVector2 cell) {
        return DizAt(cell)->Visuals()->moveRoot()->LocalPosition();
    }
    // Unit vector between the world positions of two cells. The cells must differ, since equal
    // ones give a zero offset and a division by zero.
    engine::Vector3 Direction(IntVector2 from, IntVector2 to) const {
        const engine::Vector3 offset = board->IndicesToWorldPosition(to).ToVector3() -
                                       board->IndicesToWorldPosition(from).ToVector3();
        return offset * (1.0f / offset.Magnitude());
    }
    // The largest push along the direction over a while of frames.
    float LargestPushAlong(IntVector2 cell, engine::Vector3 direction) {
        // Starting at zero means a diz that only moves away, or not at all, gives 0, so callers
        // test for a push with a result above 0.
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            largest = std::max(largest, engine::Vector3::Dot(MoveRootOffset(cell), direction));
        }
        return largest;
    }
};

// A plain swap: the match and the moving diz are outlined and flash, the match's davi
// wiggle except the one that gets swapped away, and the moving diz nudges toward it.
TEST_F(GameBoardHintsVisualiserTest, APlainSwapWigglesTheMatchAndBumpsTheMovingDiz) {
    // Two swaps line up three alike here: the last row's G and R give R R R, and the second row's
    // P and G put a third G in the third column. The test reads its cells from the match, so it
    // holds whichever ranks higher.
    Play(
        "G B Y P\n"
        "B Y P G\n"
        "Y P G B\n"
        "R R G R");
    const BoardItemPotentialMatch match = ShowBest();
    ASSERT_TRUE(match.indicesCompletingMatch && match.indicesBlockingMatch);
    const IntVector2 moving = *match.indicesCompletingMatch;
    const IntVector2 blocking = *match.indicesBlockingMatch;

    std::vector<IntVector2> outlined = match.indicesReadyToMatch;
    outlined.push_back(moving);
    EXPECT_EQ(Sorted(outline.shown), Sorted(outlined));
    EXPECT_EQ(FlashingCells(), Sorted(outlined));

    std::vector<IntVector2> wiggling;
    for (const IntVector2 cell : match.indicesReadyToMatch)
        if (cell != blocking)
            wiggling.push_back(cell);
    // Exactly one cell was left out, which proves that the blocking cell is among the ready ones
    // and that the wiggle check below really tests its exclusion.
    ASSERT_EQ(wiggling.size() + 1, match.indicesReadyToMatch.size());
    EXPECT_EQ(Sorted(AnimatedCells(true)), Sorted(wiggling));
    EXPECT_EQ(AnimatedCells(false), std::vector<IntVector2>{moving});
    EXPECT_GT(LargestPushAlong(moving, Direction(moving, blocking)), 0.0f);
    // The swapped-away diz stays put and upright.
    EXPECT_EQ(MoveRootOffset(blocking), engine::Vector3{});
    EXPECT_EQ(DizAt(blocking)->Visuals()->moveRoot()->LocalRotation(),
              engine::Quaternion::Identity());

    Visualiser().StopVisualising();
    EXPECT_TRUE(outline.shown.empty());
    EXPECT_TRUE(FlashingCells().empty());
    // No frame runs after the stop, so the offsets and rotations must be back at rest as soon as
    // StopVisualising returns.
    for (const IntVector2 cell : outlined) {
        EXPECT_EQ(MoveRootOffset(cell), engine::Vector3{});
        EXPECT_EQ(DizAt(cell)->Visuals()->moveRoot()->LocalRotation(),
                  engine::Quaternion::Identity());
    }
}

// Pairings with power-ups only nudge: the power-up toward its diz, or each power-up
// toward the other.
TEST_F(GameBoardHintsVisualiserTest, PowerUpPairingsBumpWithoutWiggling) {
    struct Case {
        const char* name;
        const char* rows;
        std::size_t bumps;
    };
    const Case cases[] = {
        {"PowerUpWithADiz",
         "G B Y P\n"
         "B Y P G\n"
         "Y P G B\n"
         "R R G H",
         1},
        {"TwoPowerUps",
         "G B Y P\n"
         "B Y P G\n"
         "Y P G B\n"
         "R R D H",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.rows);
        const BoardItemPotentialMatch match = ShowBest();
        // The first board also offers a swap that lines up three G in the third column, so this
        // shows too that the power-up pairing outranks a plain match there.
        ASSERT_TRUE(match.firstPowerUpIndices.has_value());
        EXPECT_TRUE(AnimatedCells(true).empty());
        const std::vector<IntVector2> bumping = AnimatedCells(false);
        ASSERT_EQ(bumping.size(), c.bumps);
        const IntVector2 first = *match.firstPowerUpIndices;
        const IntVector2 partner =
            match.secondPowerUpIndices ? *match.secondPowerUpIndices : *match.indicesBlockingMatch;
        EXPECT_EQ(bumping[0], first);
        if (c.bumps == 2) {
            EXPECT_EQ(bumping[1], partner);
        }
        float towardPartner = 0.0f;
        float towardFirst = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            towardPartner =
                std::max(towardPartner,
                         engine::Vector3::Dot(MoveRootOffset(first), Direction(first, partner)));
            towardFirst = std::max(towardFirst, engine::Vector3::Dot(MoveRootOffset(partner),
                                                                     Direction(partner, first)));
        }
        EXPECT_GT(towardPartner, 0.0f);
        // With one bump the partner is an ordinary diz, and towardFirst must stay at 0 through all
        // 60 frames.
        EXPECT_EQ(towardFirst > 0.0f, c.bumps == 2);
        std::vector<IntVector2> outlined = match.indicesReadyToMatch;
        // The completing cell may already be among the ready ones here. Sorted keeps duplicates,
        // so adding it again would break the comparison with the outline.
        if (match.indicesCompletingMatch &&
            std::find(outlined.begin(), outlined.end(), *match.indicesCompletingMatch) ==
                outlined.end())
            outlined.push_back(*match.indicesCompletingMatch);
        EXPECT_EQ(Sorted(outline.shown), Sorted(outlined));
        director->CleanUp();
        Frame();
    }
}

// A listed area is outlined and flashes without any animation; a stop takes it down.
TEST_F(GameBoardHintsVisualiserTest, AListOfCellsIsOutlinedWithoutAnimation) {
    Play(
        "G B Y P\n"
        "B Y P G\n"
        "Y P G B\n"
        "R R G R");
    // Sorted turns these into (0, 3), (1, 2), (1, 3), the column by column order in which
    // FlashingCells scans the board.
    const std::vector<IntVector2> cells = {{0, 3}, {1, 3}, {1, 2}};
    Visualiser().VisualiseListOfIndices(cells);
    EXPECT_EQ(Sorted(outline.shown), Sorted(cells));
    EXPECT_EQ(FlashingCells(), Sorted(cells));
    EXPECT_TRUE(Visualiser().CurrentHintsAnimators().empty());
    Visualiser().StopVisualising();
    EXPECT_TRUE(outline.shown.empty());
    EXPECT_TRUE(FlashingCells().empty());
    // The outline went back under the visualiser.
    EXPECT_EQ(outline.OutlineTransform()->Parent(), Visualiser().GetTransform());
}

}  // namespace
