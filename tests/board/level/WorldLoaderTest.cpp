/*
 * Loads worlds and tasks from a small tree of files in a temporary resource root. SetUp writes a
 * valid set; a test then writes a world or overwrites one file, loads it, and checks the result or
 * the refusal. A refusal is checked by file, field and part of its reason. When a world names a
 * bad level or task, the error points to the field in the world, and the reason carries the fault
 * of the inner file.
 */
#include "board/level/WorldLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "TempResourceRoot.h"
#include "board/level/LevelFormatException.h"

namespace {

// The smallest board the tests need, two cells by two. The letters in the layout are looked up in
// the legend, and the 9 moves are read back through the world.
constexpr const char* LEVEL = R"({
  "moves": 9, "width": 2, "height": 2,
  "layout": { "spaces": ["EE", "EE"], "davi": ["RR", "RR"] },
  "legend": { "spaces": { "E": "EmptyBoardSpace" },
              "davi": { "R": { "boardItemType": "ClassicDiz", "color": "Random" } } }
})";

// extra is pasted in just before the closing brace, so it must start with a comma, as in ,
// "shouldShowLootBox": true. Left empty, it gives a valid task.
std::string TaskText(const std::string& id, const std::string& extra = "") {
    return R"({ "id": ")" + id + R"(", "name": "Fix the<br>fence", "accentColor": "Orange",
                "icon": "Sprites/icon")" +
           extra + " }";
}

class WorldLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Write("Levels/first.json", LEVEL);
        root.Write("Levels/second.json", LEVEL);
        // The task names this picture as "Sprites/icon", without the extension.
        root.Write("Sprites/icon.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
        root.Write("Tasks/fence.json", TaskText("fence"));
    }

    // pairs is the text of a JSON array. A second call overwrites the same file, which lets one
    // test go through several faults, as the loader reads the file again on each load.
    void WriteWorld(const std::string& pairs) const {
        root.Write("Worlds/meadow.json",
                   R"({ "collectionName": "Meadow", "chapterName": "One", "theme": "World_03",
                        "levelTaskPairs": )" +
                       pairs + " }");
    }

    // Loads `load`, expecting a refusal at `file` / `field` whose reason holds `reason`.
    template <typename Load>
    void ExpectRefused(Load load, const std::string& file, const std::string& field,
                       const std::string& reason) const {
        // Only LevelFormatException is caught. Any other exception leaves the helper and fails the
        // test, so a fault reported with the wrong type does not pass.
        try {
            load();
            ADD_FAILURE() << "loaded";
        } catch (const LevelFormatException& error) {
            EXPECT_EQ(error.File(), file);
            EXPECT_EQ(error.Field(), field);
            EXPECT_NE(error.Reason().find(reason), std::string::npos) << error.what();
        }
    }

    solvane::testing::TempResourceRoot root;
};

TEST_F(WorldLoaderTest, WorldLoadsItsLevelsAndTasks) {
    // The middle pair gives only a level, which covers the optional fields, and the last one names
    // the first level and task again.
    WriteWorld(R"([
        { "level": "first", "task": "fence", "stageUnlockOperation": "UnlockToStage0" },
        { "level": "second" },
        { "level": "first", "task": "fence", "stageUnlockOperation": 3 } ])");
    const auto world = WorldLoader::LoadWorld("meadow");
    EXPECT_EQ(world->Name(), "meadow");
    EXPECT_EQ(world->CollectionName(), "Meadow");
    EXPECT_EQ(world->ChapterName(), "One");
    EXPECT_EQ(world->Theme(), SolvaneTheme::World_03);
    ASSERT_EQ(world->TotalNumLevels(), 3);
    EXPECT_EQ(world->GetLevelAtIndex(1)->Name(), "second");
    EXPECT_EQ(world->GetLevelAtIndex(0)->GetLevelData().Moves(), 9);
    const auto& pairs = world->LevelTaskPairs();
    EXPECT_EQ(pairs[1].Task(), nullptr);
    ASSERT_NE(pairs[0].Task(), nullptr);
    // This compares pointers, so both pairs must share one object, not hold two equal copies.
    EXPECT_EQ(pairs[0].Task(), pairs[2].Task());  // one task named twice is one task
    // The number is the value of the enumerator, not the stage: 3 means UnlockToStage2. The
    // current stage below is therefore 2, from the last pair, and not the 0 of the first.
    EXPECT_EQ(pairs[2].UnlockOperation(), LevelTaskPair::StageUnlockOperation::UnlockToStage2);
    EXPECT_EQ(world->GetCurrentStageIdx(), 2);

    const TaskData& task = *pairs[0].Task();
    EXPECT_EQ(task.UniqueId(), "fence");
    // The <br> in the file becomes a line break in the description.
    EXPECT_EQ(task.Description(), "Fix the\nfence");
    EXPECT_EQ(task.ColorTag(), TaskData::AccentColor::Orange);
    EXPECT_EQ(task.ImageContent().texturePath, "Sprites/icon");
    // Fields left out of the file give an empty picture and no reward; they are not errors.
    EXPECT_TRUE(task.IconForGameWon().IsEmpty());
    EXPECT_FALSE(task.RewardInventoryBundle().has_value());
}

TEST_F(WorldLoaderTest, WorldFaultsNameTheWorldField) {
    const std::string file = "Worlds/meadow.json";
    const auto load = [] { WorldLoader::LoadWorld("meadow"); };

    WriteWorld(R"([ { "level": "first" }, { "level": "missing" } ])");
    ExpectRefused(load, file, "levelTaskPairs[1].level", "Levels/missing.json: file not found");

    // The width of 20 is refused while the level loads, so the reason holds the level's file and
    // field, and the error itself still points to the world.
    root.Write("Levels/broken.json", R"({ "moves": 9, "width": 20, "height": 2 })");
    WriteWorld(R"([ { "level": "broken" } ])");
    ExpectRefused(load, file, "levelTaskPairs[0].level", "Levels/broken.json: width: must be 2");

    WriteWorld(R"([ { "level": "first", "task": "no_task" } ])");
    ExpectRefused(load, file, "levelTaskPairs[0].task", "Tasks/no_task.json: file not found");

    // This path would lead back to a file that exists, so the refusal comes from the form of the
    // name and not from a failed search.
    WriteWorld(R"([ { "level": "../Levels/first" } ])");
    ExpectRefused(load, file, "levelTaskPairs[0].level", "is not a plain name");

    WriteWorld(R"([])");
    ExpectRefused(load, file, "levelTaskPairs", "a world needs at least one level");

    WriteWorld(R"([ { "level": "first", "stageUnlockOperation": "UnlockToStage9" } ])");
    ExpectRefused(load, file, "levelTaskPairs[0].stageUnlockOperation", "is not one of");

    // Written in full because WriteWorld fixes the theme. The empty level list is a fault too, yet
    // the theme is the one reported, so it is checked first.
    root.Write(file, R"({ "collectionName": "Meadow", "theme": 4, "levelTaskPairs": [] })");
    ExpectRefused(load, file, "theme", "4 is not one of World_01, World_02, World_03");

    // The id itself is at fault here, not a part of the file, so the field is empty and the file
    // name repeats the id as it was given.
    ExpectRefused([] { WorldLoader::LoadWorld("../Worlds/meadow"); },
                  "Worlds/../Worlds/meadow.json", "", "not a plain world id");
}

TEST_F(WorldLoaderTest, TaskFaults) {
    const auto load = [] { WorldLoader::LoadTask("fence"); };
    const std::string file = "Tasks/fence.json";

    // The file is still fence.json but its id says "gate". The two must agree because worlds refer
    // to a task by its file name.
    root.Write(file, TaskText("gate"));
    ExpectRefused(load, file, "id", "the id must match the name the worlds use");

    root.Write(file, R"({ "name": "Fence", "accentColor": "Blue" })");
    ExpectRefused(load, file, "id", "is missing");

    // This icon and the next fail for different reasons: the first path leaves the root and is
    // refused for that, the second stays inside but finds no picture.
    root.Write(file, TaskText("fence", R"(, "iconForGameWon": "../outside")"));
    ExpectRefused(load, file, "iconForGameWon", "must stay inside the resource root");

    root.Write(file, TaskText("fence", R"(, "iconForGameWon": "Sprites/none")"));
    ExpectRefused(load, file, "iconForGameWon", "no picture 'Sprites/none'");

    root.Write(file, TaskText("fence", R"(, "inventoryBundle": "Inventory/Missing")"));
    ExpectRefused(load, file, "inventoryBundle", "no asset 'Inventory/Missing'");

    // Zero is not a member of the enumeration, so it is refused and not taken as a default colour.
    root.Write(file, R"({ "id": "fence", "name": "Fence", "accentColor": 0 })");
    ExpectRefused(load, file, "accentColor", "0 is not one of Grey");

    // Text is not converted to a truth value; the field accepts only true or false.
    root.Write(file, TaskText("fence", R"(, "shouldShowLootBox": "yes")"));
    ExpectRefused(load, file, "shouldShowLootBox", "must be true or false");
}

TEST_F(WorldLoaderTest, TaskWithReward) {
    // An empty object is enough, as loading the task needs the bundle to exist and keeps its path,
    // without asking for any content.
    root.Write("Inventory/ClawBundle.json", "{}");
    root.Write(
        "Tasks/fence.json",
        TaskText("fence",
                 R"(, "inventoryBundle": "Inventory/ClawBundle", "shouldShowLootBox": true)"));
    const auto task = WorldLoader::LoadTask("fence");
    EXPECT_EQ(task->RewardInventoryBundle(), std::optional<std::string>("Inventory/ClawBundle"));
    EXPECT_TRUE(task->ShouldShowRewardsInALootBox());
}

}  // namespace
