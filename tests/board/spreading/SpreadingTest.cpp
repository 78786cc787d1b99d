/*
 * Checks how soil and grass floors spread: into the cell of a breaking diz from its neighbours,
 * through a group of matched davi, and from a power-up to its targets. Boards are written as text,
 * and most tests compare the text of the board afterwards. Some tests hit a diz and let its break
 * run the spreading; others call the utility or a job directly, which changes floors and leaves
 * the davi standing. Spreading needs a soil or grass goal on the board, and a converted cell stays
 * claimed until the next attack phase, so a test that converts a cell twice has to reset the
 * claims in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/spreading/RecursiveSpreadSpreadableViaBrokenDavi.h"
#include "board/rules/spreading/SpreadSpreadableViaBrokenDiz.h"
#include "board/rules/spreading/SpreadSpreadablesViaPowerUp.h"
#include "board/rules/spreading/SpreadableUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CaseName.h"

namespace {

using solvane::testing::AsciiBoard;

// One goal of either kind switches on both: the break cases below run with this soil goal and
// still expect soil to turn to grass.
std::vector<GoalData> SoilGoal() {
    return {GoalData::ViaBoardItemType(1, BoardItemType::SoilSpace)};
}

std::vector<GoalData> GrassGoal() {
    return {GoalData::ViaBoardItemType(1, BoardItemType::GrassSpace)};
}

class SpreadingTest : public solvane::testing::StandInPowerUpFixture {
protected:
    // A hit of attack type Match, as a matched diz takes it.
    void Hit(IntVector2 cell) {
        board->PhaseManager().CreateNewAnimationPhaseIfNeeded(
            BoardItemVisualAnimationPhase::PhaseType::RemovalMatch);
        SwipeMatchAttacker swipe;
        // AttackType::Undefined names no type, so the attacker has to supply Match. The swipe
        // lives on the stack, so the hit has to be worked off before this method returns.
        HitBoardItemViaAttacker(board, board->GetDiz(cell), &swipe, AttackType::Undefined, false)
            .Work();
    }

    // Keeps the order of the cells, because the order of the davi is part of what the recursive
    // tests set up and compare.
    std::vector<BoardItem*> DaviAt(const std::vector<IntVector2>& cells) const {
        std::vector<BoardItem*> davi;
        for (IntVector2 cell : cells)
            davi.push_back(board->GetDiz(cell));
        return davi;
    }

    BoardItemType SpaceKind(IntVector2 cell) const {
        return board->GetBoardSpace(cell)->GetBoardItemType();
    }
};

// The text lists the top row first while y counts from the bottom, so in "R .\n. .s" the red diz
// is at {0, 1}. Each cell is a diz letter or a dot for no diz, followed by its marks: s for soil,
// r for grass, ^ for a chain, * for a block.
struct BreakCase {
    const char* name;
    const char* rows;
    bool withGoal;
    IntVector2 hit;
    // Compared straight after the hit. No frame runs in between, so nothing has fallen into the
    // emptied cell yet.
    const char* after;
};

class BrokenDizSpreadTest : public SpreadingTest,
                            public ::testing::WithParamInterface<BreakCase> {};

// A diz that breaks leaves soil next to soil or grass, and grass on soil next
// to grass, through the spreading its break runs.
TEST_P(BrokenDizSpreadTest, TheCellOfTheBrokenDiz) {
    const BreakCase& c = GetParam();
    SCOPED_TRACE(c.name);
    MakeBoard(c.rows, c.withGoal ? SoilGoal() : std::vector<GoalData>{});
    Hit(c.hit);
    EXPECT_EQ(AsciiBoard::Describe(*board), c.after);
}

// A break lifts a floor by one step at most: next to grass, "R .r" gives soil and "Rs .r" gives
// grass. The floor changes only if the diz really breaks. A hit on "R^" takes the chain and one on
// "n2" takes a layer, so both davi survive and their floors stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDizSpreadTest,
    ::testing::Values(
        BreakCase{"empty next to soil", "R .s", true, {0, 0}, ".s .s"},
        BreakCase{"empty next to grass takes soil", "R .r", true, {0, 0}, ".s .r"},
        BreakCase{"soil next to grass takes grass", "Rs .r", true, {0, 0}, ".r .r"},
        BreakCase{"soil next to soil stays soil", "Rs .s", true, {0, 0}, ".s .s"},
        BreakCase{"no neighbour", "R . .s", true, {0, 0}, ". . .s"},
        BreakCase{"a diagonal neighbour does not count",
                  "R .\n"
                  ". .s",
                  true,
                  {0, 1},
                  ". .\n"
                  ". .s"},
        BreakCase{"without a soil or grass goal", "R .s", false, {0, 0}, ". .s"},
        BreakCase{"without a goal soil stays soil", "Rs .r", false, {0, 0}, ".s .r"},
        BreakCase{"a chained diz keeps its floor", "R^ .s", true, {0, 0}, "R .s"},
        BreakCase{"a blocked diz keeps its floor", "R* .s", true, {0, 0}, "R* .s"},
        BreakCase{"a chained neighbour does not let it", "R .^s", true, {0, 0}, ". .^s"},
        // The break frees the block first; a cell freed in this phase is immune.
        BreakCase{
            "a neighbour freed from its block does not let it", "R .*s", true, {0, 0}, ". .s"},
        BreakCase{
            "the tile over the cell stays over the new floor", "R~2 .s", true, {0, 0}, ".~s .s"},
        BreakCase{
            "a nesting diz that keeps a layer does not spread", "n2 .s", true, {0, 0}, "n .s"}),
    solvane::testing::CaseName());

// Calls the conversion without a hit, so the red diz survives and has to be handed over from the
// old floor to the new one, with the links in both directions set again.
TEST_F(SpreadingTest, TheNewFloorHoldsTheDizGrowsInAndTheOldOneBreaksAway) {
    MakeBoard("R .s", SoilGoal());
    Diz* red = board->GetDiz({0, 0});
    BoardSpace* oldFloor = board->GetBoardSpace({0, 0});
    // Has to be fetched before the conversion: afterwards the old floor and its visual no longer
    // belong together.
    BoardItemVisual* oldVisual = oldFloor->Visuals();
    // The conversion itself, as the match step runs it before any hit.
    SpreadableUtil::SpreadSpreadableViaOrthogonalNeighbors(SpreadableType::Soil, *board, *red,
                                                           nullptr);

    BoardSpace* newFloor = board->GetBoardSpace({0, 0});
    ASSERT_NE(newFloor, oldFloor);
    EXPECT_EQ(newFloor->GetBoardItemType(), BoardItemType::SoilSpace);
    EXPECT_EQ(newFloor->HeldDiz(), red);
    EXPECT_EQ(red->InBoardSpace(), newFloor);
    EXPECT_EQ(newFloor->GetGameObject()->Name(), "SoilSpace[0,0]");
    EXPECT_TRUE(board->IsSpreadableClaimed({0, 0}));
    // The old floor went back to its pool; its visual was let go to play its break.
    EXPECT_EQ(oldFloor->OnBoard(), nullptr);
    EXPECT_EQ(oldVisual->OnBoardItem(), nullptr);
    EXPECT_EQ(oldVisual->QueuedRemovalCount(), 1u);
    BoardItemVisual* newVisual = newFloor->Visuals();
    // The new floor is in the model at once, but its visual starts at scale zero and grows only
    // when its queued removal plays. Until then the model and the picture differ.
    EXPECT_FLOAT_EQ(newVisual->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_EQ(newVisual->QueuedRemovalCount(), 1u);

    // Once the removals play the new floor is at full size and counts for the goal.
    board->PhaseManager().CreateNewAnimationPhaseIfNeeded(
        BoardItemVisualAnimationPhase::PhaseType::RemovalMatch);
    // Triggering only starts the queued animations. The clock has to advance as well before the
    // scale reaches 1 and the director hears of the soil.
    board->PhaseManager().TriggerAllAnimationPhases();
    app->AdvanceTo(3.0);
    EXPECT_FLOAT_EQ(newVisual->GetTransform()->LocalScale().x, 1.0f);
    bool soilCounted = false;
    for (const auto& cleared : director->cleared)
        soilCounted = soilCounted || cleared.type == BoardItemType::SoilSpace;
    EXPECT_TRUE(soilCounted);
}

// Follows two cells through one phase. The upper one goes from soil to grass by a hit; the lower
// one goes from empty to soil, is refused grass while its claim stands, and takes it after the
// reset.
TEST_F(SpreadingTest, ACellConvertsOncePerAttackPhase) {
    MakeBoard("Rs .r\nR .r", GrassGoal());
    Hit({0, 1});
    EXPECT_EQ(SpaceKind({0, 1}), BoardItemType::GrassSpace);
    EXPECT_TRUE(board->IsSpreadableClaimed({0, 1}));

    // Soil that was made in this phase does not turn to grass in the same phase.
    Diz* onEmpty = board->GetDiz({0, 0});
    // Called directly instead of through a hit, so that the diz stays in its cell and can be tried
    // again for grass below.
    SpreadableUtil::SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, *board, *onEmpty, nullptr);
    ASSERT_EQ(SpaceKind({0, 0}), BoardItemType::SoilSpace);
    EXPECT_FALSE(SpreadableUtil::IsBrokenDizSpreadable(SpreadableType::Grass, *board, *onEmpty));
    // The refused conversion is attempted all the same, to show that the call makes the check
    // itself and leaves the soil alone.
    SpreadableUtil::SpreadSpreadableViaBrokenDiz(SpreadableType::Grass, *board, *onEmpty, nullptr);
    EXPECT_EQ(SpaceKind({0, 0}), BoardItemType::SoilSpace);

    // A new attack phase lifts the claims.
    board->ResetResettersForNewAttackPhase();
    EXPECT_TRUE(board->SpreadableClaims().empty());
    EXPECT_TRUE(SpreadableUtil::IsBrokenDizSpreadable(SpreadableType::Grass, *board, *onEmpty));
    Hit({0, 0});
    EXPECT_EQ(AsciiBoard::Describe(*board), ".r .r\n.r .r");
}

// These boards are made without a goal and still expect true answers, so the neighbour test does
// not look at goals. Code that spreads has to check for a goal separately.
TEST_F(SpreadingTest, NeighbourRules) {
    struct Case {
        const char* rows;
        IntVector2 cell;
        SpreadableType type;
        bool expected;
    };
    // Soil may come from soil or grass, while grass and GrassedPowerUp need grass. A diz standing
    // on the neighbour does not matter ("R Gs"), but a chain there does ("R .^s"). Left, right,
    // above and below count, diagonals do not.
    const Case cases[] = {
        {"R .s", {0, 0}, SpreadableType::Soil, true},
        {"R .r", {0, 0}, SpreadableType::Soil, true},
        {"R .s", {0, 0}, SpreadableType::Grass, false},
        {"R .r", {0, 0}, SpreadableType::Grass, true},
        {"R .r", {0, 0}, SpreadableType::GrassedPowerUp, true},
        {"R .s", {0, 0}, SpreadableType::GrassedPowerUp, false},
        {"R Gs", {0, 0}, SpreadableType::Soil, true},
        {"R .^s", {0, 0}, SpreadableType::Soil, false},
        {".s R .", {1, 0}, SpreadableType::Soil, true},
        {"R\n.s", {0, 1}, SpreadableType::Soil, true},
        {".s\nR", {0, 0}, SpreadableType::Soil, true},
        {"R .", {0, 0}, SpreadableType::Soil, false},
        {"R .\n. .s", {0, 1}, SpreadableType::Soil, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        MakeBoard(c.rows);
        EXPECT_EQ(SpreadableUtil::HasSpreadableNeighbors(c.type, *board, c.cell), c.expected);
        board->DeInitialize();
    }
}

TEST_F(SpreadingTest, ANeighbourImmuneThisPassDoesNotLetItSpread) {
    MakeBoard("R .s", SoilGoal());
    // Sets by hand the immunity that a cell has when it was freed from its block in the same
    // phase. The red diz still breaks, but its floor stays empty.
    board->GetBoardSpace({1, 0})->isImmuneFromPowerUpAttacksThisCascade = true;
    Hit({0, 0});
    EXPECT_EQ(AsciiBoard::Describe(*board), ". .s");
}

// Looks at the diz, its own floor and the claim, not at the neighbours: {0, 0} may take
// GrassedPowerUp although the cell beside it has only soil, which NeighbourRules refuses. The
// kinds differ in the floor they accept: Soil needs an empty one, Grass needs soil, and
// GrassedPowerUp takes either.
TEST_F(SpreadingTest, WhatABrokenDizMaySpread) {
    MakeBoard("R Rs Rr R^ R", SoilGoal());
    struct Case {
        IntVector2 cell;
        SpreadableType type;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, SpreadableType::Soil, true},
        {{0, 0}, SpreadableType::Grass, false},
        {{0, 0}, SpreadableType::GrassedPowerUp, true},
        {{1, 0}, SpreadableType::Soil, false},
        {{1, 0}, SpreadableType::Grass, true},
        {{1, 0}, SpreadableType::GrassedPowerUp, true},
        {{2, 0}, SpreadableType::Soil, false},
        {{2, 0}, SpreadableType::Grass, false},
        {{2, 0}, SpreadableType::GrassedPowerUp, false},
        {{3, 0}, SpreadableType::Soil, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.ToString() + " " + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(SpreadableUtil::IsBrokenDizSpreadable(c.type, *board, *board->GetDiz(c.cell)),
                  c.expected);
    }
    // A diz that is no longer the diz of its cell spreads nothing there.
    Diz* last = board->GetDiz({4, 0});
    board->RemoveDiz({4, 0});
    EXPECT_FALSE(SpreadableUtil::IsBrokenDizSpreadable(SpreadableType::Soil, *board, *last));
    // The diz goes back into its cell first, so that the refusal below comes from the claim and
    // not from the missing diz.
    board->AddDiz({4, 0}, last);
    board->ClaimSpreadable({4, 0});
    EXPECT_FALSE(SpreadableUtil::IsBrokenDizSpreadable(SpreadableType::Soil, *board, *last));
}

TEST_F(SpreadingTest, DescriptorsAndGoals) {
    EXPECT_EQ(SpreadableUtil::GetDescriptorForSpreadable(SpreadableType::Soil).boardItemType,
              BoardItemType::SoilSpace);
    EXPECT_EQ(SpreadableUtil::GetDescriptorForSpreadable(SpreadableType::Grass).boardItemType,
              BoardItemType::GrassSpace);
    // Grass and GrassedPowerUp lay the same floor. They are separate types because they differ in
    // which floors they may replace.
    EXPECT_EQ(
        SpreadableUtil::GetDescriptorForSpreadable(SpreadableType::GrassedPowerUp).boardItemType,
        BoardItemType::GrassSpace);

    MakeBoard("R", SoilGoal());
    EXPECT_TRUE(SpreadableUtil::HasSpreadableGoal(*board));
    board->DeInitialize();
    MakeBoard("R", GrassGoal());
    EXPECT_TRUE(SpreadableUtil::HasSpreadableGoal(*board));
    board->DeInitialize();
    MakeBoard("R", {GoalData::ViaColor(3, DizColor::Red)});
    EXPECT_FALSE(SpreadableUtil::HasSpreadableGoal(*board));
    // A board without a director never spreads.
    board->SetOnGameDirector(nullptr);
    EXPECT_FALSE(SpreadableUtil::HasSpreadableGoal(*board));
}

// The broken davi of a match, in the order given.
class RecursiveSpreadTest : public SpreadingTest {};

// The davi are listed from the far end, the worst order here: the first walk converts {4, 1}, the
// next {3, 1}, and so on to {0, 1}. A floor made in this phase is claimed, yet it still passes
// soil on to the next cell.
TEST_F(RecursiveSpreadTest, SpreadsThroughTheGroupWhateverTheOrder) {
    MakeBoard("R R R R R .s\nG . . . . .", SoilGoal());
    // Only the last diz touches soil at first; each walk converts one more.
    const std::vector<BoardItem*> row = DaviAt({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    RecursiveSpreadSpreadableViaBrokenDavi job(SpreadableType::Soil, board, row, nullptr);
    job.Work();
    // The G at {0, 0} ends up below new soil but keeps its floor, because it is not in the list
    // given to the job.
    EXPECT_EQ(AsciiBoard::Describe(*board), "Rs Rs Rs Rs Rs .s\nG . . . . .");
    EXPECT_TRUE(job.RemainingDavi().empty());
    // Nothing here is hit: the davi stand in their cells until the match hits them.
    for (BoardItem* diz : row)
        EXPECT_FALSE(diz->AlreadyHitThisCascade());
}

TEST_F(RecursiveSpreadTest, DaviOutOfReachStayAndTheListIsACopy) {
    MakeBoard(".s B^ R . R R .s", SoilGoal());
    std::vector<BoardItem*> davi = DaviAt({{1, 0}, {2, 0}, {4, 0}, {5, 0}});
    RecursiveSpreadSpreadableViaBrokenDavi job(SpreadableType::Soil, board, davi, nullptr);
    // Emptied before the job runs. If the job only referred to this list, it would find no davi
    // and convert nothing.
    davi.clear();
    job.Work();
    // The chained diz keeps its floor though it touches soil, and so does not
    // pass the soil on; the empty cell cuts (2,0) off from the right.
    EXPECT_EQ(AsciiBoard::Describe(*board), ".s B^ R . Rs Rs .s");
    EXPECT_EQ(job.RemainingDavi(),
              (std::vector<BoardItem*>{board->GetDiz({1, 0}), board->GetDiz({2, 0})}));
}

// {1, 0} touches soil, so with a goal both floors would have turned. Only the missing goal holds
// them back.
TEST_F(RecursiveSpreadTest, NothingWithoutAGoal) {
    MakeBoard("R R .s");
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType::Soil, board, DaviAt({{0, 0}, {1, 0}}),
                                           nullptr)
        .Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R .s");
}

TEST_F(RecursiveSpreadTest, GrassRunsOverSoilOnly) {
    MakeBoard("Rs Rs R .r", GrassGoal());
    // This form of the job works in a list the caller owns and leaves in it the davi that were not
    // converted. It is filled anew on each run: the three left by the first run are gone after the
    // second, which leaves one.
    std::vector<BoardItem*> work;
    RecursiveSpreadSpreadableViaBrokenDavi job(SpreadableType::Grass, board,
                                               DaviAt({{0, 0}, {1, 0}, {2, 0}}), nullptr, work);
    job.Work();
    // The empty cell between breaks the run: grass replaces soil only.
    EXPECT_EQ(AsciiBoard::Describe(*board), "Rs Rs R .r");
    EXPECT_EQ(work.size(), 3u);

    board->DeInitialize();
    // {2, 0} touches the grass and turns, then {1, 0} turns beside it. The run ends at {0, 0},
    // whose empty floor cannot take grass directly, and that diz is the one left in the list.
    MakeBoard("R Rs Rs .r", GrassGoal());
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType::Grass, board,
                                           DaviAt({{0, 0}, {1, 0}, {2, 0}}), nullptr, work)
        .Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), "R Rr Rr .r");
    EXPECT_EQ(work.size(), 1u);
}

// A power-up on soil or grass carries it to every diz it attacks.
struct PowerUpCase {
    const char* name;
    const char* rows;
    const char* after;
};

// The power-up stands at {0, 0} and the job is run on its own, without a hit, so the davi are
// still there in the expected text.
class PowerUpSpreadTest : public SpreadingTest,
                          public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUpSpreadTest, TheTargetsFloors) {
    const PowerUpCase& c = GetParam();
    SCOPED_TRACE(c.name);
    MakeBoard(c.rows, GrassGoal());
    Diz* meteor = board->GetDiz({0, 0});
    std::vector<BoardItem*> targets = DaviAt({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // The last target is a bare floor with no diz on it. Its cell stays a plain dot in each case,
    // since the job converts the floors under davi.
    targets.push_back(board->GetBoardSpace({5, 0}));
    SpreadSpreadablesViaPowerUp(board, meteor, targets).Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), c.after);
}

// On grass, "Rs" becomes "Rr" but "G" only "Gs", the same single step as for a broken diz. On
// soil, "Rs" and "Br" stay as they are: soil neither improves soil nor replaces grass. The chained
// Y keeps its floor here too.
INSTANTIATE_TEST_SUITE_P(Cases, PowerUpSpreadTest,
                         ::testing::Values(PowerUpCase{"on grass: soil to grass, empty to soil",
                                                       "Mr Rs G Br Y^ .", "Mr Rr Gs Br Y^ ."},
                                           PowerUpCase{"on soil: empty to soil", "Ms Rs G Br Y^ .",
                                                       "Ms Rs Gs Br Y^ ."},
                                           PowerUpCase{"on an empty space: nothing",
                                                       "M Rs G Br Y^ .", "M Rs G Br Y^ ."}),
                         solvane::testing::CaseName());

TEST_F(SpreadingTest, AMeteorOnGrassCarriesItAlongItsRow) {
    MakeBoard("Mr Rs G Bs .\nY Y P C C", GrassGoal());
    // Here the meteor is really hit, so the davi of its row break as well. {3, 1} turns to grass
    // with soil on its left, and {4, 1}, which holds no diz, keeps its empty floor.
    Hit({0, 1});
    // Its targets need no neighbour; its own cell was grass already.
    EXPECT_EQ(AsciiBoard::Describe(*board), ".r .r .s .r .\nY Y P C C");
}

TEST_F(SpreadingTest, APowerUpSpreadsNothingWithoutAGoal) {
    MakeBoard("Mr Rs G");
    SpreadSpreadablesViaPowerUp(board, board->GetDiz({0, 0}), DaviAt({{1, 0}, {2, 0}})).Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), "Mr Rs G");
}

// The order of the two jobs matters. At {0, 0} the neighbour still has an empty floor, so nothing
// happens; {1, 0} then takes soil, and nothing goes back to {0, 0}. The recursive job, given both
// davi, would convert both.
TEST_F(SpreadingTest, JobOfABrokenDizNeedsItsNeighbour) {
    MakeBoard("R G .s", SoilGoal());
    SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, board, board->GetDiz({0, 0})).Work();
    SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, board, board->GetDiz({1, 0})).Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), "R Gs .s");
    // Missing pieces are ignored.
    SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, nullptr, board->GetDiz({0, 0})).Work();
    SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, board, nullptr).Work();
    SpreadSpreadablesViaPowerUp(board, nullptr, {}).Work();
    EXPECT_EQ(AsciiBoard::Describe(*board), "R Gs .s");
}

}  // namespace
