#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/level/LevelLoader.h"
#include "board/level/SpawnOptionsConfig.h"
#include "board/level/WorldLoader.h"
#include "engine/core/Log.h"

namespace {

// Everything shipped under assets/Resources loads and passes validation.
TEST(ShippedContentTest, EveryLevelLoads) {
    const auto ids = LevelLoader::ListLevelIds();
    EXPECT_GE(ids.size(), 5u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW({
            const auto level = LevelLoader::Load(id);
            EXPECT_EQ(level->Name(), id);
        });
    }
}

TEST(ShippedContentTest, EveryWorldAndTaskLoadsAndEveryLevelIsPlayed) {
    std::set<std::string> levelsInWorlds;
    const auto worlds = WorldLoader::ListWorldIds();
    ASSERT_FALSE(worlds.empty());
    for (const std::string& id : worlds) {
        SCOPED_TRACE(id);
        std::shared_ptr<const LevelCollection> world;
        ASSERT_NO_THROW(world = WorldLoader::LoadWorld(id));
        EXPECT_FALSE(world->CollectionName().empty());
        for (const LevelTaskPair& pair : world->LevelTaskPairs())
            levelsInWorlds.insert(pair.Level()->Name());
    }
    for (const std::string& id : LevelLoader::ListLevelIds())
        EXPECT_TRUE(levelsInWorlds.contains(id)) << id << " is in no world";

    std::set<std::string> taskIds;
    for (const std::string& id : WorldLoader::ListTaskIds()) {
        SCOPED_TRACE(id);
        std::shared_ptr<const TaskData> task;
        ASSERT_NO_THROW(task = WorldLoader::LoadTask(id));
        EXPECT_TRUE(taskIds.insert(task->UniqueId()).second) << "duplicate task id";
        EXPECT_FALSE(task->Description().empty());
    }
}

TEST(ShippedContentTest, SpawnOptionsAssetIsTheStandardTable) {
    SpawnOptionsConfig::ForgetCachedInstance();
    engine::ScopedLogCapture capture;
    const SpawnOptionsConfig& loaded = SpawnOptionsConfig::Instance();
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Warning, "SpawnOptionsConfig"));
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Exception, "SpawnOptionsConfig"));
    const SpawnOptionsConfig standard;
    for (const SpawnOption option : {SpawnOption::StandardColors_4, SpawnOption::StandardColors_5,
                                     SpawnOption::StandardColors_6}) {
        ASSERT_NE(loaded.Find(option), nullptr);
        EXPECT_EQ(*loaded.Find(option), *standard.Find(option));
    }
    SpawnOptionsConfig::ForgetCachedInstance();
}

}  // namespace
