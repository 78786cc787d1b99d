#include "board/rules/cascade/RestCascades.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/cascade/AnchorDizSinkCascade.h"
#include "board/rules/cascade/DizSpawnLogicHandler.h"
#include "tests/board/cascade/CascadeFixture.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::CascadeFixture;

class RestCascadesTest : public CascadeFixture {
protected:
    const std::set<int>& SunkColumns() {
        return board->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx();
    }
    std::size_t AnchorsSunk() const {
        std::size_t count = 0;
        for (const auto& cleared : director->cleared)
            count += cleared.type == BoardItemType::AnchorDiz ? 1 : 0;
        return count;
    }
};

TEST_F(RestCascadesTest, ABoardAtRestIsResolvedInOnePass) {
    Make("R G\nG R");
    const RestCascades& turn = Resolve();
    EXPECT_EQ(turn.CascadeCount(), 1);
    EXPECT_FALSE(turn.ReachedCascadeLimit());
    EXPECT_EQ(Rows(), "R G\nG R");
    EXPECT_FALSE(LoggedError());
}

// The passes of one turn, one row per pass limit: the board after that many
// passes. A diz that slid falls first; only a board that rests again lets the
// next diz slide.
TEST_F(RestCascadesTest, TheBoardFallsFirstAndSlidesOneDizOnlyOnceItRests) {
    struct Pass {
        int passes;
        const char* rows;
    };
    const Pass passes[] = {
        // Nothing falls: the first pass lets R slide down-left.
        {1, "Y* . Y*\nR G ."},
        // R lands, a new diz enters the emptied top.
        {2, "Y* C Y*\nR G ."},
        // The new diz comes to rest; no slide while anything travelled.
        {3, "Y* C Y*\nR G ."},
        // At rest again: the new diz slides down-right (down-left is taken).
        {4, "Y* . Y*\nR G C"},
        {5, "Y* C Y*\nR G C"},
        {6, "Y* C Y*\nR G C"},
        // Nothing slides, and the next pass finds the board resolved.
        {7, "Y* C Y*\nR G C"},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.passes);
        Make("Y* R Y*\n. G .");
        const RestCascades& turn = Resolve(pass.passes);
        EXPECT_EQ(Rows(), pass.rows);
        EXPECT_TRUE(turn.ReachedCascadeLimit());
        board->DeInitialize();
    }
    Make("Y* R Y*\n. G .");
    const RestCascades& turn = Resolve();
    EXPECT_EQ(Rows(), "Y* C Y*\nR G C");
    EXPECT_EQ(turn.CascadeCount(), 8);
    EXPECT_FALSE(turn.ReachedCascadeLimit());
}

TEST_F(RestCascadesTest, ThePassLimitLogsTwoErrorsAndEndsTheLoop) {
    Make("R\n.\n.");
    const RestCascades& turn = Resolve(2);
    EXPECT_EQ(turn.CascadeCount(), 2);
    EXPECT_TRUE(turn.ReachedCascadeLimit());
    EXPECT_TRUE(
        (*capture)->Contains(engine::LogLevel::Error, RestCascades::TOO_MANY_CASCADES_MESSAGE));
    EXPECT_TRUE((*capture)->Contains(engine::LogLevel::Error, "No more than 2 cascades please!"));
}

TEST_F(RestCascadesTest, AnAnchorOnTheBottomSinksBeforeGravityRunsInThatPass) {
    Make("G\na");
    Resolve(1);
    // The pass that sank the anchor let nothing fall.
    EXPECT_EQ(Rows(), "G\n.");
    EXPECT_EQ(AnchorsSunk(), 1u);
    EXPECT_EQ(SunkColumns(), (std::set<int>{0}));

    Make("G\na");
    Resolve();
    EXPECT_EQ(Rows(), "C\nG");
    // Without an anchor goal the column stays recorded: no anchor replaces it.
    EXPECT_EQ(SunkColumns(), (std::set<int>{0}));
}

TEST_F(RestCascadesTest, AFallingAnchorSinksInTheFirstPassInWhichNothingTravels) {
    struct Pass {
        int passes;
        const char* rows;
        std::size_t sunk;
    };
    const Pass passes[] = {
        {2, "C\nC\na", 0},
        // Everything came to rest in this pass, but it began travelling.
        {3, "C\nC\na", 0},
        {4, "C\nC\n.", 1},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.passes);
        Make("a\n.\n.");
        director->cleared.clear();
        Resolve(pass.passes);
        EXPECT_EQ(Rows(), pass.rows);
        EXPECT_EQ(AnchorsSunk(), pass.sunk);
        board->DeInitialize();
    }
}

TEST_F(RestCascadesTest, OnlyAFreeAnchorOnTheLowestPlayableCellSinks) {
    struct Case {
        const char* rows;
        const char* after;
        std::set<int> sunkColumns;
    };
    const Case cases[] = {
        {"a^", "a^", {}},
        {"a*", "a*", {}},
        {"a\nG", "a\nG", {}},
        // The gap below is not playable: the anchor stands on its column's
        // lowest playable cell.
        {"a\n#", "C\n#", {0}},
        {"R a\nG #", "R C\nG #", {1}},
        {"a a\nB G", "a a\nB G", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Make(c.rows);
        director->cleared.clear();
        Resolve();
        EXPECT_EQ(Rows(), c.after);
        EXPECT_EQ(SunkColumns(), c.sunkColumns);
        EXPECT_EQ(AnchorsSunk(), c.sunkColumns.size());
        board->DeInitialize();
    }
}

TEST_F(RestCascadesTest, TheAnchorStepWaitsWhileAnythingTravels) {
    Make("G R\na B");
    board->GetDiz({1, 1})->ItemIsUnRested();
    RestCascades owner(board);
    owner.shouldLoopForJobTrigger = false;
    AnchorDizSinkCascade step(board, &owner);
    step.Work();
    EXPECT_FALSE(step.DidTrigger());
    EXPECT_EQ(Rows(), "G R\na B");

    board->GetDiz({1, 1})->ItemReachedFullRest();
    step.Work();
    EXPECT_TRUE(step.DidTrigger());
    EXPECT_TRUE(owner.shouldLoopForJobTrigger);
    EXPECT_EQ(Rows(), "G R\n. B");
}

// Hitting the power-ups the swap moved does not count as a trigger: the board
// falls in the same pass.
class RestCascadesSwapTest : public RestCascadesTest {
protected:
    void SetUp() override {
        RestCascadesTest::SetUp();
        solvane::testing::RegisterStandInPowerUps();
    }
    void TearDown() override {
        RestCascadesTest::TearDown();
        solvane::testing::UnregisterStandInPowerUps();
    }
};

TEST_F(RestCascadesSwapTest, TheSwappedPowerUpIsHitOnceAndTheBoardFallsInTheSamePass) {
    Make("R G B\nM Y P");
    Resolve(1, {board->GetDiz({0, 0})});
    EXPECT_EQ(Rows(), "C C C\nR G B");
    // The meteor and the rest of its row.
    EXPECT_EQ(director->cleared.size(), 3u);
}

// With matches. New davi here are colourless classic davi ('?'), which never
// match, so only the davi written on the board can.
class RestCascadesMatchTest : public RestCascadesTest {
protected:
    GameBoard* MakeQuiet(const char* rows) { return Make(rows, {}, {}); }
};

TEST_F(RestCascadesMatchTest, AClearedMatchFallsInThePassAfterItAndIsRefilled) {
    struct Pass {
        int passes;
        const char* rows;
    };
    const Pass passes[] = {
        // The match is cleared and nothing falls in its pass.
        {1, "G B G\nY P Y\n. . ."},
        // One cell down, one new diz on every column's emptied top.
        {2, "? ? ?\nG B G\nY P Y"},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.passes);
        MakeQuiet("G B G\nY P Y\nR R R");
        Resolve(pass.passes);
        EXPECT_EQ(Rows(), pass.rows);
        board->DeInitialize();
    }
    director->cleared.clear();
    MakeQuiet("G B G\nY P Y\nR R R");
    const RestCascades& turn = Resolve();
    EXPECT_EQ(Rows(), "? ? ?\nG B G\nY P Y");
    EXPECT_EQ(director->cleared.size(), 3u);
    EXPECT_FALSE(turn.ReachedCascadeLimit());
}

TEST_F(RestCascadesMatchTest, AFallingDizMatchesNothingOnItsWayDown) {
    // The red diz passes the two reds of row 2 while it falls.
    MakeQuiet("R Y B\n. R R\n. P Y\nG B P");
    Resolve();
    EXPECT_EQ(Rows(), "? Y B\n? R R\nR P Y\nG B P");
    EXPECT_TRUE(director->cleared.empty());
}

TEST_F(RestCascadesMatchTest, MatchesAreSoughtAgainOnlyOnceNothingSlides) {
    // Clearing the reds stacks three yellows in column 0 as the board falls;
    // they match once the board rests and the diagonal step found nothing.
    const char* rows = "Y B G\nY G B\nR R R\nY P P";
    struct Pass {
        int passes;
        std::size_t cleared;
    };
    const Pass passes[] = {{1, 3}, {4, 3}, {5, 6}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.passes);
        MakeQuiet(rows);
        director->cleared.clear();
        Resolve(pass.passes);
        EXPECT_EQ(director->cleared.size(), pass.cleared);
        board->DeInitialize();
    }
    MakeQuiet(rows);
    Resolve();
    EXPECT_EQ(Rows(), "? ? ?\n? B G\n? G B\n? P P");
    // The clearing of the yellows started the column's spawn count afresh.
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns()[0], 3);
}

TEST_F(RestCascadesMatchTest, ABoardThatMatchesForeverStopsAtThePassLimit) {
    solvane::testing::ExpectLog tooMany(engine::LogLevel::Error,
                                        RestCascades::TOO_MANY_CASCADES_MESSAGE);
    solvane::testing::ExpectLog limit(engine::LogLevel::Error, "No more than 500 cascades please!");
    // Every new diz is red, so the column matches again each time it is full.
    Make("R\nR\nR", {}, {DizColor::Red});
    const RestCascades& turn = Resolve();
    EXPECT_TRUE(turn.ReachedCascadeLimit());
    EXPECT_EQ(turn.CascadeCount(), RestCascades::MAX_NUMBER_OF_CASCADES);
    EXPECT_TRUE((*capture)->Contains(engine::LogLevel::Error, "No more than 500 cascades please!"));
    EXPECT_GT(director->cleared.size(), 30u);
}

}  // namespace
