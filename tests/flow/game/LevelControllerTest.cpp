/*
 * Tests the catalogue that lines up the levels of all worlds under one running number. Global
 * level numbers and world numbers start at 1, while the index inside a world starts at 0, so most
 * checks are about converting between them and about numbers just outside the range. Saga games
 * are built on these lookups and must fail with a message that names the number. The catalogue
 * also lists a world's task cards and records completed tasks in the player preferences. The last
 * test runs the same mapping over the shipped worlds.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/LevelCollection.h"
#include "board/level/LevelScriptableObject.h"
#include "board/level/TaskData.h"
#include "board/level/WorldLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameInfo.h"
#include "flow/game/LevelController.h"
#include "tests/flow/game/CatalogueSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using Worlds = std::vector<std::shared_ptr<const LevelCollection>>;

using solvane::testing::MakeWorld;

class LevelControllerTest : public solvane::testing::EngineFixture {
protected:
    // A member of the fixture, which is built anew for each test, so the preference store lasts
    // for exactly one test.
    engine::ScopedPrefsStore prefs;
};

TEST_F(LevelControllerTest, GlobalNumbersWalkTheWorldsInOrder) {
    // Uneven sizes on purpose: the worlds end at 30, 60 and 100, so a fixed number of levels per
    // world would give wrong answers in the last one.
    const LevelController catalogue(Worlds{MakeWorld(1, 30), MakeWorld(2, 30), MakeWorld(3, 40)});
    EXPECT_EQ(catalogue.MaxGlobalLevelNumber(), 100);
    EXPECT_EQ(catalogue.MaxWorldNumber(), 3);

    struct Case {
        const char* name;
        int level;
        int world;
        int idx;
        const char* levelId;  // "" when the catalogue has no such level
    };
    // Level 31 leaves 1 after world 1's 30 levels, so it is index 0 of world 2; level 100 leaves
    // 40 after 60, index 39 of world 3. Past the end the answer is the last world with index 0,
    // which looks valid, and below 1 it is world 1 with the number minus one. World and index
    // alone therefore do not prove that a level exists; the level lookup does.
    const Case cases[] = {
        {"first level", 1, 1, 0, "w1_0"},
        {"last of world 1", 30, 1, 29, "w1_29"},
        {"first of world 2", 31, 2, 0, "w2_0"},
        {"last level", 100, 3, 39, "w3_39"},
        {"past the end: the last world", 101, 3, 0, ""},
        {"far past the end", 5000, 3, 0, ""},
        {"zero: world 1, no level", 0, 1, -1, ""},
        {"negative: world 1, no level", -4, 1, -5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 99 here and the "stale" below are values no case expects, so they show that both
        // outputs are written even when the level does not exist.
        int idx = 99;
        EXPECT_EQ(catalogue.GetWorldForGlobalLevelNumber(c.level, idx), c.world);
        EXPECT_EQ(idx, c.idx);
        std::string levelId = "stale";
        const auto level = catalogue.GetLevelForGlobalLevelNumber(c.level, levelId);
        EXPECT_EQ(levelId, c.levelId);
        EXPECT_EQ(level != nullptr, std::string(c.levelId) != "");
        if (level) {
            EXPECT_EQ(level->Name(), c.levelId);
            // Back from world and index to the same global number.
            EXPECT_EQ(catalogue.GetGlobalLevelNumberForWorldLevelIdx(c.world, c.idx), c.level);
            const auto data = catalogue.GetLevelDataForGlobalLevelNumber(c.level, levelId);
            ASSERT_NE(data, nullptr);
            // The moves encode the position as world times 100 plus index, so w3_39 has 339 and
            // content taken from the wrong level is noticed.
            EXPECT_EQ(data->Moves(), c.world * 100 + c.idx);
        }
    }
}

// A level number the catalogue does not hold never reads outside a world's list: the saga
// game fails with an error that names the number.
TEST_F(LevelControllerTest, ASagaGameOutsideTheCatalogueNamesTheNumber) {
    // Three and two levels make five, so 4 is the first level of world 2 and 6 is the first number
    // past the end.
    const LevelController catalogue(Worlds{MakeWorld(1, 3), MakeWorld(2, 2)});
    const GameInfo fourth = GameInfo::SagaGameInfo(catalogue, 4, 2);
    EXPECT_EQ(fourth.LevelId(), "w2_0");
    EXPECT_EQ(fourth.GlobalLevelNumber(), 4);
    EXPECT_EQ(fourth.GlobalWorldNumber(), 2);
    EXPECT_EQ(fourth.GetLevelData().Moves(), 200);

    for (int number : {0, -1, 6, 1000}) {
        SCOPED_TRACE(number);
        try {
            GameInfo::SagaGameInfo(catalogue, number, 1);
            FAIL() << "a game of a level the catalogue does not hold";
        } catch (const engine::ArgumentException& e) {
            const std::string message = e.what();
            // A reverse search limited to position 0 finds the text only at the very start, which
            // makes this a check of the prefix.
            EXPECT_EQ(message.rfind("No LevelData for saga level found", 0), 0u) << message;
            // The space after the number matters: without it, a message about level 60 would also
            // pass for level 6.
            EXPECT_NE(message.find("level " + std::to_string(number) + " "), std::string::npos)
                << message;
        }
    }
    // So does a world number outside it.
    for (int world : {0, 3}) {
        SCOPED_TRACE(world);
        try {
            catalogue.GetWorldInfo(world);
            FAIL() << "a world the catalogue does not hold";
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_NE(std::string(e.what()).find("No world " + std::to_string(world)),
                      std::string::npos);
        }
    }
    // An empty catalogue holds no level and no world.
    const LevelController empty;
    // A maximum of 0 fits numbering from 1: no number is in range, so even level 1 is refused.
    EXPECT_EQ(empty.MaxGlobalLevelNumber(), 0);
    EXPECT_THROW(GameInfo::SagaGameInfo(empty, 1, 1), engine::ArgumentException);
}

TEST_F(LevelControllerTest, TaskCardsAreListedByGlobalLevelNumberInLevelOrder) {
    // The cards are placed at indexes 9, 0 and 4, out of order on purpose. After world 1's 30
    // levels, index 0 becomes 31, index 4 becomes 35 and index 9 becomes 40, and the list must
    // come out in that order.
    const LevelController catalogue(Worlds{MakeWorld(1, 30), MakeWorld(2, 10, {9, 0, 4})});
    std::vector<std::pair<int, std::string>> listed;
    for (const auto& [level, task] : catalogue.GetTaskDataDictionaryByWorld(2))
        listed.emplace_back(level, task->UniqueId());
    EXPECT_EQ(listed, (std::vector<std::pair<int, std::string>>{
                          {31, "task_w2_0"}, {35, "task_w2_4"}, {40, "task_w2_9"}}));
    EXPECT_TRUE(catalogue.GetTaskDataDictionaryByWorld(1).empty());
}

// Completed tasks are stored under "TASKDATA" at once, once each, and read back by a
// catalogue made later over the same store.
TEST_F(LevelControllerTest, CompletedTasksAreStoredOnceAndSurvive) {
    {
        // This catalogue is gone before the store is read, so the checks after the block cannot be
        // answered from its memory.
        LevelController catalogue(Worlds{MakeWorld(1, 3)});
        EXPECT_FALSE(catalogue.IsTaskCompleted("task_a"));
        catalogue.CompleteTask("task_a");
        catalogue.CompleteTask("task_a");
        catalogue.CompleteTask("task_b");
        EXPECT_TRUE(catalogue.IsTaskCompleted("task_a"));
    }
    // Compares the raw stored text, which pins the format as well as the content: task_a was
    // completed twice but appears once, and the order is that of completion.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LevelController::TASKS_CACHE_KEY),
              R"({"list":["task_a","task_b"]})");
    LevelController reopened(Worlds{MakeWorld(1, 3)});
    EXPECT_TRUE(reopened.IsTaskCompleted("task_b"));
    EXPECT_FALSE(reopened.IsTaskCompleted("task_c"));
}

// The shipped catalogue asset: its worlds in order, global numbers counted across them.
TEST_F(LevelControllerTest, TheShippedCatalogueMapsGlobalNumbersToItsWorlds) {
    // Instance keeps the catalogue it has loaded, so the cache is dropped first to avoid one left
    // by earlier code, and again at the end so that later tests load their own.
    LevelController::ForgetCachedInstance();
    const LevelController& catalogue = LevelController::Instance();
    const auto worldIds = WorldLoader::ListWorldIds();
    ASSERT_EQ(catalogue.MaxWorldNumber(), static_cast<int>(worldIds.size()));
    // Counts on from world to world without being reset, so a gap or an overlap between two worlds
    // shows up at the first level after it.
    int global = 0;
    for (int w = 1; w <= catalogue.MaxWorldNumber(); ++w) {
        const LevelCollection& world = catalogue.GetWorldInfo(w);
        SCOPED_TRACE(world.Name());
        // World numbers start at 1 and the list of ids at 0, hence the minus one.
        EXPECT_EQ(world.Name(), worldIds[static_cast<std::size_t>(w - 1)]);
        for (int i = 0; i < world.TotalNumLevels(); ++i) {
            ++global;
            int idx = -1;
            EXPECT_EQ(catalogue.GetWorldForGlobalLevelNumber(global, idx), w);
            EXPECT_EQ(idx, i);
            std::string id;
            ASSERT_NE(catalogue.GetLevelForGlobalLevelNumber(global, id), nullptr);
            EXPECT_EQ(id, world.GetLevelAtIndex(i)->Name());
        }
    }
    EXPECT_EQ(catalogue.MaxGlobalLevelNumber(), global);
    LevelController::ForgetCachedInstance();
}

}  // namespace
