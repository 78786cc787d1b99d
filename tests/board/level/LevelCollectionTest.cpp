/*
 * Checks a world of levels, kept as an ordered list of pairs that each hold a level, an optional
 * task and a stage operation. Most tests get their world from a helper that takes the operations
 * and tasks by pair index and fills the other pairs with defaults. From that list come the current
 * stage, a dictionary of tasks and levels by index, and each has its own rule for an index with
 * nothing behind it. The last test covers task texts and the loot box choice without a world.
 */
#include "board/level/LevelCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/Exceptions.h"

using Op = LevelTaskPair::StageUnlockOperation;

namespace {

// Only the id is set; the other fields keep their defaults.
std::shared_ptr<const TaskData> Task(const std::string& id) {
    TaskData::Fields fields;
    fields.id = id;
    return std::make_shared<const TaskData>(fields);
}

// A world of `count` levels with the given stage operations and tasks by pair index.
LevelCollection World(int count, const std::map<int, Op>& operations,
                      const std::map<int, std::string>& tasks = {}) {
    std::vector<LevelTaskPair> pairs;
    for (int i = 0; i < count; ++i) {
        // The name carries the index, so a lookup test can tell from "level_2" that it got the
        // right pair.
        auto level = std::make_shared<const LevelScriptableObject>("level_" + std::to_string(i),
                                                                   LevelData());
        const auto op = operations.find(i);
        const auto task = tasks.find(i);
        // A pair without a task holds a null pointer, and one without an operation holds None.
        pairs.emplace_back(level, task == tasks.end() ? nullptr : Task(task->second),
                           op == operations.end() ? Op::None : op->second);
    }
    return LevelCollection("world", "Meadow", "Chapter", SolvaneTheme::World_02, pairs);
}

TEST(LevelCollectionTest, StageIndexIsTheNearestOperationAtOrBefore) {
    const LevelCollection world = World(10, {{3, Op::UnlockToStage1}, {7, Op::UnlockToStage2}});
    // An operation to stage 0 is a real step back and not a gap in the list: starting at 6 finds
    // the one at pair 5 and gives 0, where skipping it would give the 1 of pair 3.
    const LevelCollection withStage0 = World(10, {{0, Op::UnlockToStage3},
                                                  {3, Op::UnlockToStage1},
                                                  {5, Op::UnlockToStage0},
                                                  {7, Op::UnlockToStage4}});
    // Without a start the search begins at the last level, here pair 3, and gives 0. Starting at 2
    // finds the operation before it and gives 3.
    const LevelCollection lastReset = World(4, {{2, Op::UnlockToStage3}, {3, Op::UnlockToStage0}});
    struct Case {
        // Points at the worlds above, which have to outlive the table.
        const LevelCollection* world;
        std::optional<int> start;
        int stage;
    };
    const Case cases[] = {
        {&world, 5, 1},
        {&world, 8, 2},
        {&world, 2, 0},
        {&world, 3, 1},
        {&world, 7, 2},
        {&world, std::nullopt, 2},
        {&world, 0, 0},
        {&world, -3, 0},
        {&world, 99, 2},      // past the end reads as the last level
        {&withStage0, 2, 0},  // pair 0's own operation never counts
        {&withStage0, 4, 1},
        {&withStage0, 5, 0},
        {&withStage0, 6, 0},
        {&withStage0, 8, 4},
        {&lastReset, std::nullopt, 0},
        {&lastReset, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start ? std::to_string(*c.start) : "none");
        EXPECT_EQ(c.world->GetCurrentStageIdx(c.start), c.stage);
    }
    // An empty world has no last level to start from and must still answer 0.
    EXPECT_EQ(World(0, {}).GetCurrentStageIdx(), 0);
}

// None and UnlockToStage0 both give 0. Code that must tell "no change" from "back to stage 0" has
// to look at the operation itself.
TEST(LevelCollectionTest, UnlockOperationToStage) {
    const std::pair<Op, int> cases[] = {{Op::None, 0},           {Op::UnlockToStage0, 0},
                                        {Op::UnlockToStage1, 1}, {Op::UnlockToStage2, 2},
                                        {Op::UnlockToStage3, 3}, {Op::UnlockToStage4, 4}};
    for (const auto& [operation, stage] : cases)
        EXPECT_EQ(LevelTaskPair::UnlockOperationToStageIdx(operation), stage);
}

TEST(LevelCollectionTest, TaskDictionaryHoldsOnlyPairsWithTasks) {
    const LevelCollection world = World(10, {}, {{9, "task_b"}, {4, "task_a"}});
    const auto tasks = world.GetTaskDataDictionary();
    // Collected in iteration order, so the test also pins ascending pair indices.
    std::vector<std::pair<int, std::string>> seen;
    for (const auto& [index, task] : tasks)
        seen.emplace_back(index, task->UniqueId());
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{4, "task_a"}, {9, "task_b"}}));
    EXPECT_TRUE(World(3, {}).GetTaskDataDictionary().empty());
}

TEST(LevelCollectionTest, LevelsByIndex) {
    const LevelCollection world = World(3, {});
    EXPECT_EQ(world.TotalNumLevels(), 3);
    EXPECT_EQ(world.GetLevelAtIndex(2)->Name(), "level_2");
    // Valid indices are 0 to 2. Nothing is clamped here, unlike the stage lookup, which accepts -3
    // and 99.
    EXPECT_THROW(world.GetLevelAtIndex(3), engine::IndexOutOfRangeException);
    EXPECT_THROW(world.GetLevelAtIndex(-1), engine::IndexOutOfRangeException);
    EXPECT_EQ(world.Theme(), SolvaneTheme::World_02);
}

TEST(LevelCollectionTest, TaskTextsAndRewards) {
    TaskData::Fields fields;
    fields.id = "task";
    fields.name = "Clear the<br>meadow";
    // Each tag becomes one newline, also at either end and when doubled.
    fields.textForGameWon = "<br>Well<br><br>done<br>";
    fields.shouldShowLootBox = true;
    // The flag is set but there is no bundle, and the loot box needs both. The two cases below add
    // the bundle and then take the flag away.
    const TaskData withoutBundle(fields);
    EXPECT_EQ(withoutBundle.Description(), "Clear the\nmeadow");
    EXPECT_EQ(withoutBundle.TextForGameWon(), "\nWell\n\ndone\n");
    EXPECT_FALSE(withoutBundle.ShouldShowRewardsInALootBox());

    fields.inventoryBundle = "Inventory/ClawBundle";
    EXPECT_TRUE(TaskData(fields).ShouldShowRewardsInALootBox());
    fields.shouldShowLootBox = false;
    EXPECT_FALSE(TaskData(fields).ShouldShowRewardsInALootBox());
    // A tag without its closing bracket is not a line break and stays in the text.
    EXPECT_EQ(TaskData::ReplaceLineBreaks("no breaks <br"), "no breaks <br");
}

}  // namespace
