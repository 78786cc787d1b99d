/*
 * Checks how cleared items are counted toward the goals of a level. GoalData decides what one
 * cleared item is worth, GoalProgress adds that up until the amount is reached, and GoalSet offers
 * an item to its goals and reports the indices of those that moved. Soil and grass goals can be
 * authored with amount 0 and get their real amount from the board's space counts. That sizing has
 * to come before the first look at whether a goal is met, because a goal of 0 already reads as
 * met.
 */
#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/level/GoalProgress.h"
#include "board/level/GoalSet.h"
#include "board/level/LevelData.h"
#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;
using T = BoardItemType;
using C = DizColor;

namespace {

// Asks the goal alone, with no progress involved. The amount plays no part in the answer: a soil
// goal of 0 still gives 1 for a soil space.
TEST(GoalTest, ChangeFromOneClearedItem) {
    struct Case {
        GoalData goal;
        T kind;
        C color;
        int change;
    };
    // A value-initialised variant is 0, which is neither a colour goal nor a kind goal. Its colour
    // and kind both match the item in the last case, and it must still count nothing.
    const GoalData noVariant(5, GoalVariantType{}, C::Red, T::ClassicDiz);
    // A colour goal ignores the kind, so a red meteor counts; a kind goal ignores the colour.
    // Masks match by overlap: ClassicDiz | MeteorDiz takes a meteor but not an anchor, and
    // ALL_COLORS takes Cyan but not an item of colour None. A goal whose own mask is None matches
    // nothing.
    const Case cases[] = {
        {GoalData::ViaColor(10, C::Red), T::ClassicDiz, C::Red, 1},
        {GoalData::ViaColor(10, C::Red), T::MeteorDiz, C::Red, 1},
        {GoalData::ViaColor(10, C::Red), T::ClassicDiz, C::Blue, 0},
        {GoalData::ViaColor(10, C::Red), T::IceTile, C::None, 0},
        {GoalData::ViaColor(10, C::None), T::ClassicDiz, C::Red, 0},
        {GoalData::ViaColor(10, C::ALL_COLORS), T::ClassicDiz, C::Cyan, 1},
        {GoalData::ViaColor(10, C::ALL_COLORS), T::AnchorDiz, C::None, 0},
        {GoalData::ViaBoardItemType(5, T::ClassicDiz), T::ClassicDiz, C::Green, 1},
        {GoalData::ViaBoardItemType(5, T::ClassicDiz | T::MeteorDiz), T::MeteorDiz, C::Red, 1},
        {GoalData::ViaBoardItemType(5, T::ClassicDiz | T::MeteorDiz), T::AnchorDiz, C::None, 0},
        {GoalData::ViaBoardItemType(5, T::ALL_TILES), T::ChainTile, C::None, 1},
        {GoalData::ViaBoardItemType(0, T::SoilSpace), T::SoilSpace, C::None, 1},
        {GoalData::ViaBoardItemType(5, T::None), T::ClassicDiz, C::Red, 0},
        {noVariant, T::ClassicDiz, C::Red, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumUtils::ToString(c.goal.GetGoalVariantType()) + " " +
                     EnumUtils::ToString(c.kind) + " " + EnumUtils::ToString(c.color));
        EXPECT_EQ(c.goal.GetGoalChangeFromClearedItem(c.kind, c.color), c.change);
    }
}

TEST(GoalTest, ProgressStopsAtTheAmount) {
    GoalProgress progress(GoalData::ViaColor(3, C::Red));
    EXPECT_FALSE(progress.HasMetGoalTarget());
    EXPECT_FALSE(progress.ApplyClearedBoardItemTowardGoal(T::ClassicDiz, C::Blue));
    EXPECT_TRUE(progress.ApplyClearedBoardItemTowardGoal(T::ClassicDiz, C::Red));
    EXPECT_TRUE(progress.ApplyClearedBoardItemTowardGoal(T::ClassicDiz, C::Red));
    EXPECT_EQ(progress.RemainingProgress(), 1);
    EXPECT_FALSE(progress.HasMetGoalTarget());
    // Asks what an item would add without adding it. With 2 of 3 reached the answer is still 1,
    // and once the goal is met it drops to 0.
    EXPECT_EQ(progress.GetClearItemGoalChange(T::ClassicDiz, C::Red), 1);

    EXPECT_TRUE(progress.ApplyClearedBoardItemTowardGoal(T::ClassicDiz, C::Red));
    EXPECT_TRUE(progress.HasMetGoalTarget());
    EXPECT_EQ(progress.Progress(), 3);
    // Met: nothing more counts.
    EXPECT_FALSE(progress.ApplyClearedBoardItemTowardGoal(T::ClassicDiz, C::Red));
    EXPECT_EQ(progress.Progress(), 3);
    EXPECT_EQ(progress.GetClearItemGoalChange(T::ClassicDiz, C::Red), 0);

    // Takes the count back to 0 and opens the goal again, so one object can be used for a further
    // run.
    progress.Reset();
    EXPECT_EQ(progress.Progress(), 0);
    EXPECT_FALSE(progress.HasMetGoalTarget());
}

TEST(GoalTest, ProgressFromAState) {
    const GoalData goal = GoalData::ViaBoardItemType(4, T::IceTile);
    // A state is a goal plus a count, and whether it is met follows from the two: 4 of 4 is met, 2
    // of 4 is not.
    const GoalProgress done(GoalProgress::GoalProgressState{goal, 4});
    EXPECT_TRUE(done.HasMetGoalTarget());
    const GoalProgress halfway(GoalProgress::GoalProgressState{goal, 2});
    EXPECT_FALSE(halfway.HasMetGoalTarget());
    EXPECT_EQ(halfway.GetState(), (GoalProgress::GoalProgressState{goal, 2}));
}

TEST(GoalTest, TheKeptListFormGivesTheSameChangesAndClearsTheListFirst) {
    GoalSet goals({GoalData::ViaColor(10, C::Red), GoalData::ViaBoardItemType(20, T::ClassicDiz),
                   GoalData::ViaColor(5, C::Blue)});
    // Filled with indices that no goal here has, so leftovers would show if the call appended to
    // the list instead of clearing it.
    std::vector<std::size_t> changed{7, 8, 9};
    // A blue classic diz matches goal 1 by kind and goal 2 by colour, but not the red goal 0.
    goals.ApplyClearedItem(T::ClassicDiz, C::Blue, changed);
    EXPECT_EQ(changed, (std::vector<std::size_t>{1, 2}));
    // Ice matches none of the goals. The list must come back empty even so, and the counts below
    // stay at 1.
    goals.ApplyClearedItem(T::IceTile, C::None, changed);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(goals.At(1).Progress(), 1);
    EXPECT_EQ(goals.At(2).Progress(), 1);
}

TEST(GoalTest, OneItemAdvancesEveryGoalItCounts) {
    GoalSet goals({GoalData::ViaColor(10, C::Red), GoalData::ViaBoardItemType(20, T::ClassicDiz),
                   GoalData::ViaColor(5, C::Blue)});
    // This form returns a new list. Indices follow the order in which the goals were given.
    EXPECT_EQ(goals.ApplyClearedItem(T::ClassicDiz, C::Red), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(goals.At(0).Progress(), 1);
    EXPECT_EQ(goals.At(1).Progress(), 1);
    EXPECT_EQ(goals.At(2).Progress(), 0);
    EXPECT_TRUE(goals.DoesClearedItemProgressAnyGoal(T::ClassicDiz, C::Blue));
    EXPECT_FALSE(goals.DoesClearedItemProgressAnyGoal(T::IceTile, C::None));
    EXPECT_FALSE(goals.AllGoalsReached());
    // A set without goals has nothing left open, so it counts as reached.
    EXPECT_TRUE(GoalSet().AllGoalsReached());

    // Compared by address: the lookups hand out the set's own entry and not a copy. They give
    // nullptr when no goal fits, so a caller has to test the result.
    EXPECT_EQ(goals.GetGoalProgressByBoardItemType(T::ClassicDiz), &goals.At(1));
    EXPECT_EQ(goals.GetGoalProgressByBoardItemType(T::ALL_DAVI), nullptr);  // exact mask only
    EXPECT_EQ(goals.GetGoalProgressByColor(C::Blue), &goals.At(2));
    EXPECT_EQ(goals.GetGoalProgressByColor(C::Green), nullptr);
}

// The level's goals are shared by every game of it: sizing the spreadable goals must only
// change the game's copies.
TEST(GoalTest, SpreadableAmountsAreComputedOnTheGamesCopies) {
    LevelData level;
    level.SetGoals({GoalData::ViaBoardItemType(0, T::SoilSpace),
                    GoalData::ViaBoardItemType(0, T::GrassSpace), GoalData::ViaColor(8, C::Red)});
    // A copy taken before any sizing, to compare the level with afterwards.
    const std::vector<GoalData> authored = level.Goals();

    GoalSet first(level.Goals());
    ASSERT_TRUE(first.HasSoilGoal());
    ASSERT_TRUE(first.HasGrassGoal());
    // Called with 10 empty and 4 soil spaces. The soil goal gets the 10 empty ones, the grass goal
    // gets 10 + 4 = 14, and the colour goal keeps its 8.
    first.AutoCalculateSpreadableGoalAmounts(10, 4);
    EXPECT_EQ(first.At(0).TargetGoal().Amount(), 10);
    EXPECT_EQ(first.At(1).TargetGoal().Amount(), 14);
    EXPECT_EQ(first.At(2).TargetGoal().Amount(), 8);
    EXPECT_FALSE(first.At(0).HasMetGoalTarget());
    EXPECT_EQ(level.Goals(), authored);

    // A second game starts again from the authored 0. Sizing it with 3 and 0 gives its grass goal
    // 3, while the first game's stays 14.
    GoalSet second(level.Goals());
    EXPECT_EQ(second.At(0).TargetGoal().Amount(), 0);
    second.AutoCalculateSpreadableGoalAmounts(3, 0);
    EXPECT_EQ(second.At(1).TargetGoal().Amount(), 3);
    EXPECT_EQ(first.At(1).TargetGoal().Amount(), 14);
}

TEST(GoalTest, SpreadableGoalRoles) {
    struct Case {
        const char* what;
        std::vector<GoalData> goals;
        std::vector<int> amounts;  // after sizing with 10 empty and 4 soil spaces
    };
    // When two goals want soil, the earlier one keeps 0 and the later one takes the 10. A goal for
    // both soil and grass gets the grass amount, 10 + 4 = 14.
    const Case cases[] = {
        {"one goal takes both roles: grass wins",
         {GoalData::ViaBoardItemType(0, T::SoilSpace | T::GrassSpace)},
         {14}},
        {"the last soil goal gets the amount",
         {GoalData::ViaBoardItemType(0, T::SoilSpace), GoalData::ViaBoardItemType(0, T::SoilSpace)},
         {0, 10}},
        {"colour goals are never sized", {GoalData::ViaColor(5, C::Red)}, {5}},
        {"authored kind goals keep their amounts",
         {GoalData::ViaBoardItemType(7, T::IceTile)},
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoalSet goals(c.goals);
        goals.AutoCalculateSpreadableGoalAmounts(10, 4);
        // Stops here on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(goals.Count(), c.amounts.size());
        for (std::size_t i = 0; i < c.amounts.size(); ++i)
            EXPECT_EQ(goals.At(i).TargetGoal().Amount(), c.amounts[i]);
    }
}

// A soil goal on a board without empty spaces asks for nothing: it must not keep the level
// from being won.
TEST(GoalTest, GoalOfNothingIsMet) {
    GoalSet goals({GoalData::ViaBoardItemType(0, T::SoilSpace), GoalData::ViaColor(1, C::Red)});
    // Sizes the soil goal to 0, which 0 progress already satisfies. The red goal is still open, so
    // the set as a whole is not reached until a red diz is cleared.
    goals.AutoCalculateSpreadableGoalAmounts(0, 0);
    EXPECT_TRUE(goals.At(0).HasMetGoalTarget());
    EXPECT_FALSE(goals.AllGoalsReached());
    goals.ApplyClearedItem(T::ClassicDiz, C::Red);
    EXPECT_TRUE(goals.AllGoalsReached());

    // Sizing it later for a board with empty spaces makes it open again.
    GoalProgress soil(GoalData::ViaBoardItemType(0, T::SoilSpace));
    EXPECT_TRUE(soil.HasMetGoalTarget());
    // Being met is not remembered: it follows the count and the current amount, so 0 of 0 is met
    // and 0 of 6 is open with 6 remaining.
    soil.SetAutoCalculatedGoalAmount(6);
    EXPECT_FALSE(soil.HasMetGoalTarget());
    EXPECT_EQ(soil.RemainingProgress(), 6);
}

}  // namespace
