/*
 * Checks the step of a cascade that finds matching davi, hits them, spreads soil or grass and puts
 * power-ups in place. Most tests draw a board as text and call RunStep, which runs one
 * DizMatchCascade inside a new RestCascades and copies out its matches. They then compare the
 * board's text, the shapes and the animation phases. The board itself carries state from one step
 * to the next, such as which davi were already hit, until ResetResettersForNewAttackPhase is
 * called. Tests that care about order within a step look at the board from the director's
 * onCleared callback.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/cascade/DizMatchCascade.h"
#include "board/rules/cascade/RestCascades.h"
#include "engine/core/Log.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;
using PhaseType = BoardItemVisualAnimationPhase::PhaseType;

constexpr const char* DISCOBALL_TEMPLATE = "Prefabs/Gameplay/Davi/DiscoballDiz";

// Changes nothing but the reported type, so a match of five gives a board item that counts as a
// discoball.
class StandInDiscoball : public solvane::testing::StandInPowerUp {
public:
    BoardItemType GetBoardItemType() const override { return BoardItemType::DiscoballDiz; }
};

class DizMatchCascadeTest : public solvane::testing::BoardFixture {
protected:
    // The templates are registered before a test makes its board, as a match in the step may need
    // to create a power-up from them.
    void SetUp() override {
        BoardFixture::SetUp();
        solvane::testing::RegisterStandInPowerUps();
        solvane::testing::RegisterStandIn<StandInDiscoball>(DISCOBALL_TEMPLATE);
    }
    // The fixture goes down first, while the templates are still registered. The discoball was
    // registered on its own, so it is also removed on its own; otherwise it would stay for later
    // tests.
    void TearDown() override {
        BoardFixture::TearDown();
        solvane::testing::UnregisterStandInPowerUps();
        engine::Resources::UnregisterTemplate(DISCOBALL_TEMPLATE);
    }

    // One match step of a pass of `loop`, which starts without a wish for
    // another pass so the step's trigger shows.
    bool RunStep() {
        loop = std::make_unique<RestCascades>(board);
        loop->shouldLoopForJobTrigger = false;
        DizMatchCascade step(board, loop.get());
        step.Work();
        // The step has to pass its trigger on to the loop. As the wish was cleared above, the two
        // flags can be compared directly.
        EXPECT_EQ(loop->shouldLoopForJobTrigger, step.DidTrigger());
        // The count and shapes are copied out because the step ends with this method and the tests
        // read them afterwards.
        matchCount = step.AllMatches().size();
        shapes.clear();
        for (const auto& match : step.AllMatches())
            shapes.push_back(match->Shape().ShapeID());
        return step.DidTrigger();
    }

    // Gives the types in the order of the batch, so a test can check both how many phases there
    // are and in what sequence.
    std::vector<PhaseType> PhaseTypes() const {
        std::vector<PhaseType> types;
        for (const auto& phase : board->PhaseManager().PhasesBatch())
            types.push_back(phase->Type());
        return types;
    }

    // Replaced by each RunStep, like the count and shapes below, so all three describe the latest
    // step only.
    std::unique_ptr<RestCascades> loop;
    std::size_t matchCount = 0;
    std::vector<MatchShapeID> shapes;
};

// Tries the two signs of a moving diz apart from each other: one that still needs to move to its
// cell, and one that is not at rest.
TEST_F(DizMatchCascadeTest, NothingMatchesWhileADizTravels) {
    MakeBoard("R R R G");
    board->DelaysForItemsSpawningInColumns() = {1, 2, 3, 4};
    // The travelling diz is the green one, outside the three reds. A single moving diz anywhere is
    // enough to hold back matches.
    board->GetDiz({3, 0})->SetNeedMoveToIndices(true);
    EXPECT_FALSE(RunStep());
    EXPECT_EQ(matchCount, 0u);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R R G");
    EXPECT_TRUE(board->PhaseManager().PhasesBatch().empty());
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns(), (std::vector<int>{1, 2, 3, 4}));

    // Takes back the first sign, so that only the unrested diz can stop the second step.
    board->GetDiz({3, 0})->SetNeedMoveToIndices(false);
    board->GetDiz({1, 0})->ItemIsUnRested();
    EXPECT_FALSE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R R G");
}

// Two reds side by side are the longest line here, one short of a match.
TEST_F(DizMatchCascadeTest, NoMatchLeavesTheTriggerAndTheSpawnDelaysAlone) {
    MakeBoard("R R G R\nG B R B");
    board->DelaysForItemsSpawningInColumns() = {1, 2, 3, 4};
    EXPECT_FALSE(RunStep());
    EXPECT_EQ(matchCount, 0u);
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(board->PhaseManager().PhasesBatch().empty());
}

TEST_F(DizMatchCascadeTest, AMatchClearsItsDaviAndResetsTheSpawnDelays) {
    MakeBoard("G B Y G\nR R R B");
    board->DelaysForItemsSpawningInColumns() = {1, 2, 3, 4};
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(shapes, (std::vector<MatchShapeID>{MatchShapeID::ThreeInARow}));
    EXPECT_EQ(AsciiBoard::Describe(*board), "G B Y G\n. . . B");
    // All four delays go back to zero, also that of the last column, where nothing broke.
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(PhaseTypes(), (std::vector<PhaseType>{PhaseType::RemovalMatch}));
}

// The four reds and the four blues form separate globs, parted by the green diz. Without a diz
// that was moved, each power-up stands in the first cell of its match: {0, 0} and {5, 0}.
TEST_F(DizMatchCascadeTest, TwoGlobsGiveTwoMatchesEachWithItsPhaseAndPowerUp) {
    MakeBoard("R R R R G B B B B");
    // Each power-up is in place before the next match's davi are hit.
    std::vector<std::string> boardAtFirstBlue;
    // Called for each cleared item, but it records the board only once: the first time the leading
    // blue counts as broken.
    director->onCleared = [&](BoardItemType) {
        // Asked anew on each call, since the cell may be empty or hold another item by then.
        const Diz* firstBlue = board->GetDiz({5, 0});
        if (boardAtFirstBlue.empty() && firstBlue && firstBlue->AlreadyBrokenThisCascade())
            boardAtFirstBlue.push_back(AsciiBoard::Describe(*board));
    };
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(shapes,
              (std::vector<MatchShapeID>{MatchShapeID::FourInARow, MatchShapeID::FourInARow}));
    EXPECT_EQ(AsciiBoard::Describe(*board), "M . . . G M . . .");
    ASSERT_EQ(boardAtFirstBlue.size(), 1u);
    // The first power-up stands while all four blues are still there, so the matches are carried
    // out one after the other.
    EXPECT_EQ(boardAtFirstBlue[0], "M . . . G B B B B");
    EXPECT_EQ(PhaseTypes(),
              (std::vector<PhaseType>{PhaseType::RemovalMatch, PhaseType::RemovalMatch}));
    for (IntVector2 cell : {IntVector2{0, 0}, IntVector2{5, 0}})
        EXPECT_TRUE(board->GetDiz(cell)->isImmuneFromPowerUpAttacksThisCascade);
}

// The shape takes the five reds from the left, x = 0 to 4. The reds at x = 5 and 6 remain, too few
// for a match of their own.
TEST_F(DizMatchCascadeTest, SevenInARowGivesOneMatchOfFive) {
    MakeBoard("R R R R R R R\nG B G B G B G");
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(shapes, (std::vector<MatchShapeID>{MatchShapeID::FiveInARow}));
    EXPECT_EQ(AsciiBoard::Describe(*board), "D . . . . R R\nG B G B G B G");
    // The two left over stay for a later pass; the new discoball cannot be hit
    // by power-ups in this attack phase.
    Diz* discoball = board->GetDiz({0, 1});
    EXPECT_TRUE(discoball->isImmuneFromPowerUpAttacksThisCascade);
    EXPECT_FALSE(Diz::StandardPowerUpMatchPredicate(*discoball));
    // The second step finds nothing: two reds are left, and the row below alternates.
    EXPECT_FALSE(RunStep());
}

// Marking the visual at x = 2 as moved overrides the first cell, where the power-up of four in a
// row would stand otherwise.
TEST_F(DizMatchCascadeTest, ThePowerUpGoesToTheDizMovedLast) {
    MakeBoard("R R R R G");
    board->GetDiz({2, 0})->Visuals()->SetMoveIndex();
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . M . G");
}

// The soil goal is needed for this: without a soil or grass goal nothing spreads.
TEST_F(DizMatchCascadeTest, SoilSpreadsFromEveryMatchedDizBeforeAnyIsHit) {
    // Hit one by one from the left, only the diz beside the soil would leave
    // soil; spread first, the soil runs through all three.
    MakeBoard("R R R .s\nG B G B", {GoalData::ViaBoardItemType(1, BoardItemType::SoilSpace)});
    std::vector<std::string> atFirstBreak;
    // The type filter makes sure that the board is read at the first broken classic diz, whatever
    // else is reported as cleared before it.
    director->onCleared = [&](BoardItemType type) {
        if (atFirstBreak.empty() && type == BoardItemType::ClassicDiz)
            atFirstBreak.push_back(AsciiBoard::Describe(*board));
    };
    EXPECT_TRUE(RunStep());
    ASSERT_EQ(atFirstBreak.size(), 1u);
    // At this moment the three davi still stand, each already on soil, so spreading was complete
    // before the first hit took one away.
    EXPECT_EQ(atFirstBreak[0], "Rs Rs Rs .s\nG B G B");
    EXPECT_EQ(AsciiBoard::Describe(*board), ".s .s .s .s\nG B G B");
}

// The soil passes from diz to diz over all five cells, and also lies under the new power-up at x =
// 1.
TEST_F(DizMatchCascadeTest, ARowOfFiveNextToSoilAllConvertsInOneMatch) {
    MakeBoard(".s R R R R R\nG B G B G B",
              {GoalData::ViaBoardItemType(1, BoardItemType::SoilSpace)});
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ".s Ds .s .s .s .s\nG B G B G B");
}

TEST_F(DizMatchCascadeTest, GrassFirstThenSoilAndEachCellOnce) {
    // The diz beside the grass stands on soil and takes grass; the others
    // take soil from it, and stay soil although their breaks come after.
    MakeBoard("R R Rs .r\nG B G B", {GoalData::ViaBoardItemType(1, BoardItemType::GrassSpace)});
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ".s .s .r .r\nG B G B");

    // The old board has to be taken down before the next one is made in the same test.
    board->DeInitialize();
    // Without soil below it, the diz beside the grass gets soil, not grass: the first contact
    // makes a bare cell soil, and only a cell that was soil turns to grass, as above.
    MakeBoard("R R R .r\nG B G B", {GoalData::ViaBoardItemType(1, BoardItemType::GrassSpace)});
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ".s .s .s .r\nG B G B");
}

// A chain blocks spreading from both sides. Here the chained diz is the only one touching soil, so
// it takes none and passes none on to the two reds behind it.
TEST_F(DizMatchCascadeTest, ChainedDaviNeitherSpreadNorLetOthers) {
    MakeBoard(".s R^ R R\nG B G B", {GoalData::ViaBoardItemType(1, BoardItemType::SoilSpace)});
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ".s R . .\nG B G B");

    board->DeInitialize();
    // Now the chain lies on the soil cell itself, which then gives no soil to the davi beside it.
    MakeBoard("R R R .^s\nG B G B", {GoalData::ViaBoardItemType(1, BoardItemType::SoilSpace)});
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . .^s\nG B G B");
}

// The second row stands on soil next to grass, where a grass goal would let the grass spread. With
// no goals given it stays soil, although both rows match and break.
TEST_F(DizMatchCascadeTest, NothingSpreadsWithoutASoilOrGrassGoal) {
    MakeBoard("R R R .s\nYs Ys Ys .r\nG B G B");
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . .s\n.s .s .s .r\nG B G B");
}

TEST_F(DizMatchCascadeTest, ChainedDaviMatchOnceUntilTheNextAttackPhase) {
    MakeBoard("R^ R^ R^\nG B G");
    EXPECT_TRUE(RunStep());
    // The chains took the hits; the davi stay.
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R R\nG B G");
    // Hitting them again in this phase would do nothing and only ask for
    // another pass, forever.
    EXPECT_FALSE(RunStep());
    // Clears the marks of the earlier hits. The davi have lost their chains by now, so the next
    // match removes them.
    board->ResetResettersForNewAttackPhase();
    EXPECT_TRUE(RunStep());
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . .\nG B G");
}

// Runs the whole loop of a turn instead of one step. The chains break once and the three reds
// stay, still in line, without asking for pass after pass.
TEST_F(DizMatchCascadeTest, ATurnOverChainedDaviComesToRest) {
    MakeBoard("G B G\nR^ R^ R^\nG B G");
    RestCascades turn(board);
    // A low limit ends a turn that never comes to rest, and ReachedCascadeLimit then reports it
    // below.
    turn.maxNumberOfCascades = 60;
    turn.Work();
    EXPECT_FALSE(turn.ReachedCascadeLimit());
    EXPECT_EQ(AsciiBoard::Describe(*board), "G B G\nR R R\nG B G");
}

// A chained diz stays when the match hits it (its chain breaks), so it never
// becomes the cell of the match's power-up, even when it comes first; a match
// of chained davi only makes nothing.
TEST_F(DizMatchCascadeTest, APowerUpMatchNeverStandsItsPowerUpOnAChainedDiz) {
    struct Case {
        const char* rows;
        const char* after;
    };
    // In the first row the chained diz comes first, so the power-up moves on to x = 1. In the
    // second it stands at x = 0, before the chained one. In the third no diz breaks, so there is
    // no cell for it.
    for (const Case& c : {Case{"R^ R R R\nG B G B", "R X . .\nG B G B"},
                          Case{"R R^ R R\nG B G B", "X R . .\nG B G B"},
                          Case{"R^ R^ R^ R^\nG B G B", "R R R R\nG B G B"}}) {
        SCOPED_TRACE(c.rows);
        MakeBoard(c.rows);
        engine::ScopedLogCapture capture;
        EXPECT_TRUE(RunStep());
        EXPECT_FALSE(capture->Contains(engine::LogLevel::Error, "should be broken!"));
        std::string after = AsciiBoard::Describe(*board);
        // Whatever power-up the four make, it stands where a diz broke.
        for (char& token : after) {
            // Turns each of the four power-up letters into X, so the expected text fixes the cell
            // and leaves the kind open.
            if (std::string("MHAD").find(token) != std::string::npos)
                token = 'X';
        }
        EXPECT_EQ(after, c.after);
        board->DeInitialize();
        Step();
    }
}

// The board keeps its match slots between steps. Two matches fill two slots, and a later step that
// finds none still leaves two.
TEST_F(DizMatchCascadeTest, TheStepReusesItsBoardsMatchesFromPassToPass) {
    MakeBoard("R R R G G G\nB Y B Y B Y");
    EXPECT_TRUE(RunStep());
    const DizMatchCascadeScratch& scratch = board->MatchCascadeScratch();
    EXPECT_EQ(scratch.MatchSlotCount(), 2u);
    // The step inside RunStep has ended by now and must have given the scratch back.
    EXPECT_FALSE(scratch.InUse());
    board->ResetResettersForNewAttackPhase();
    EXPECT_FALSE(RunStep());
    EXPECT_EQ(scratch.MatchSlotCount(), 2u);

    // A step made while another holds the board's scratch works in its own.
    board->DeInitialize();
    MakeBoard("R R R G\nB Y B Y");
    RestCascades outerLoop(board);
    // Constructed first, so it holds the board's scratch for as long as it lives, although it
    // never does any work.
    DizMatchCascade outer(board, &outerLoop);
    {
        DizMatchCascade inner(board, &outerLoop);
        inner.Work();
        EXPECT_TRUE(inner.DidTrigger());
        EXPECT_EQ(inner.AllMatches().size(), 1u);
    }
    // The match found by the inner step must not show up in the outer one, which it would if both
    // wrote to the same scratch.
    EXPECT_TRUE(outer.AllMatches().empty());
}

// Calls the static helpers directly on a glob of four reds. The single davi around it are too few
// to count as match-worthy globs.
TEST_F(DizMatchCascadeTest, ShapeTestsForwardToTheMatchUtilities) {
    MakeBoard("R R R R G\nB G B G B");
    const GameBoardGlobs globs(board);
    ASSERT_EQ(DizMatchCascade::GetMatchWorthyGlobs(globs).size(), 1u);
    const BoardItemGlob& glob = *DizMatchCascade::GetMatchWorthyGlobs(globs)[0];
    const BoardItemMatchShape three = BoardItemMatchShape::FromRows(
        MatchShapeID::ThreeInARow, MatchShapeRotations::Normal, BoardItemType::None, {"XXX"});
    std::vector<BoardItem*> found;
    EXPECT_TRUE(DizMatchCascade::IsGlobShapeCompatible(found, glob, three));
    // A shape of three fits a glob of four, and the fit takes the cells from the left, x = 0 to 2.
    EXPECT_EQ(found, (std::vector<BoardItem*>{board->GetDiz({0, 1}), board->GetDiz({1, 1}),
                                              board->GetDiz({2, 1})}));
    // Emptied before each call, so that what is found comes from that call alone.
    found.clear();
    EXPECT_TRUE(DizMatchCascade::IsGlobMatchWorthy(found, glob, three.GridCoordinates(), 3));
    found.clear();
    EXPECT_TRUE(DizMatchCascade::AddBreakablesViaGlobAndMatchShapeBoolMatrix(
        found, glob, {1, 0}, three.GridCoordinates(), 3));
    // The offset {1, 0} counts from the glob's own corner, which lies at {0, 1} on the board, so
    // the first diz found is at {1, 1}.
    EXPECT_EQ(found.front(), board->GetDiz({1, 1}));
    // Only the colour differs between the two checks: the diz at x = 3 is red like the first one,
    // the diz at x = 4 is green.
    EXPECT_TRUE(DizMatchCascade::CanItemBeMatched(board->GetDiz({3, 1}), board->GetDiz({0, 1})));
    EXPECT_FALSE(DizMatchCascade::CanItemBeMatched(board->GetDiz({4, 1}), board->GetDiz({0, 1})));
}

}  // namespace
