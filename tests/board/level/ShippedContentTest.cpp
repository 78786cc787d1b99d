/*
 * Runs the loaders over the shipped levels, worlds, tasks and spawn table, and checks that these
 * agree with one another. The first tests load what the loaders list and look for levels that no
 * world uses. The later ones walk the worlds in catalogue order, which CatalogueWorlds supplies,
 * to check the numbering and to find where a mechanic first appears. The last compares the spawn
 * asset with the sets built into the code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "board/level/ContentReader.h"
#include "board/level/LevelLoader.h"
#include "board/level/SpawnOptionsConfig.h"
#include "board/level/WorldLoader.h"
#include "engine/core/Log.h"

namespace {

// Everything shipped under assets/Resources loads and passes validation.
TEST(ShippedContentTest, EveryLevelLoads) {
    const auto ids = LevelLoader::ListLevelIds();
    // Three worlds of twelve levels make 36. The bound is a minimum, so added levels pass, while
    // an empty listing cannot slip through the loop unchecked.
    EXPECT_GE(ids.size(), 36u);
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
        // A failed load ends the test here, because the pointer is dereferenced on the next line.
        // It is declared outside the macro, whose statement has a scope of its own.
        ASSERT_NO_THROW(world = WorldLoader::LoadWorld(id));
        EXPECT_FALSE(world->CollectionName().empty());
        for (const LevelTaskPair& pair : world->LevelTaskPairs())
            levelsInWorlds.insert(pair.Level()->Name());
    }
    // The loop above went from worlds to levels; this one goes the other way and catches a level
    // file that loads but that no world refers to.
    for (const std::string& id : LevelLoader::ListLevelIds())
        EXPECT_TRUE(levelsInWorlds.contains(id)) << id << " is in no world";

    std::set<std::string> taskIds;
    for (const std::string& id : WorldLoader::ListTaskIds()) {
        SCOPED_TRACE(id);
        std::shared_ptr<const TaskData> task;
        ASSERT_NO_THROW(task = WorldLoader::LoadTask(id));
        // insert gives false in second when the id is already in the set, so the later of two
        // tasks with the same id fails, under its own trace.
        EXPECT_TRUE(taskIds.insert(task->UniqueId()).second) << "duplicate task id";
        EXPECT_FALSE(task->Description().empty());
    }
}

// The saga's catalogue: the worlds in play order, as the home screen and the game director
// walk them to turn a global level number into a world and a level.
std::vector<std::shared_ptr<const LevelCollection>> CatalogueWorlds() {
    const std::string path = "ScriptableObjectSingletons/LevelController";
    const auto json = ContentReader::LoadResource(path, path + ".json");
    std::vector<std::shared_ptr<const LevelCollection>> worlds;
    // The order of this array is the play order, and the vector keeps it. A missing field or a
    // world that fails to load throws, which is why callers wrap the call in ASSERT_NO_THROW.
    for (const auto& id : json.at("levelCollections"))
        worlds.push_back(WorldLoader::LoadWorld(id.get<std::string>()));
    return worlds;
}

std::string LevelIdOfGlobalNumber(int number) {
    char id[32];
    // Pads to at least three digits: 7 gives "level_007" and 36 gives "level_036". A larger number
    // simply grows longer, and the buffer has room for any int.
    std::snprintf(id, sizeof id, "level_%03d", number);
    return id;
}

// Global level numbers run on from one world into the next, and a level's id is its
// number, so the saga never skips, repeats or reorders a level.
TEST(ShippedContentTest, CatalogueNumbersLevelsConsecutivelyAcrossWorlds) {
    std::vector<std::shared_ptr<const LevelCollection>> worlds;
    ASSERT_NO_THROW(worlds = CatalogueWorlds());
    ASSERT_GE(worlds.size(), 3u);
    // Comparing counts is enough, since the name check in the loop rules out a world listed twice.
    EXPECT_EQ(worlds.size(), WorldLoader::ListWorldIds().size())
        << "a world is not in the catalogue";
    int number = 0;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        SCOPED_TRACE(worlds[w]->Name());
        // Position, name and theme must agree: index 0 needs the name "world_01" and the theme
        // whose value is 1. Moving a world in the catalogue therefore means renaming it and
        // changing its theme.
        EXPECT_EQ(worlds[w]->Name(), "world_0" + std::to_string(w + 1));
        EXPECT_EQ(static_cast<int>(w + 1), static_cast<int>(worlds[w]->Theme()));
        EXPECT_EQ(worlds[w]->TotalNumLevels(), 12);
        EXPECT_FALSE(worlds[w]->GetTaskDataDictionary().empty()) << "a world without task cards";
        EXPECT_EQ(worlds[w]->GetCurrentStageIdx(), 4)
            << "the last level does not show the last stage";
        // The counter is not reset between worlds. After twelve levels in the first, the second
        // has to open with "level_013".
        for (const LevelTaskPair& pair : worlds[w]->LevelTaskPairs())
            EXPECT_EQ(pair.Level()->Name(), LevelIdOfGlobalNumber(++number));
    }
    EXPECT_GE(number, 36);
    // The ids were matched one by one against 1 to number, so an equal total means that no listed
    // level is left out of the catalogue.
    EXPECT_EQ(static_cast<std::size_t>(number), LevelLoader::ListLevelIds().size());
}

// Tests for shared flags, not equality, because kind may be a group such as ALL_POWERUPS, where
// one matching member is enough. Goals are searched after the cells, so a kind that a level merely
// asks for counts as used there.
bool LevelHas(const LevelData& level, BoardItemType kind) {
    for (const BoardCell& cell : level.BoardCells()) {
        if (SharesAnyFlag(cell.diz.boardItemType, kind) ||
            SharesAnyFlag(cell.tile.boardItemType, kind) ||
            SharesAnyFlag(cell.space.boardItemType, kind))
            return true;
    }
    for (const GoalData& goal : level.Goals()) {
        if (SharesAnyFlag(goal.GetBoardItemType(), kind))
            return true;
    }
    return false;
}

// A player meets each mechanic first on a level that explains it.
TEST(ShippedContentTest, FirstLevelOfEachMechanicHasATutorial) {
    struct Mechanic {
        const char* name;
        BoardItemType kind;
    };
    const Mechanic mechanics[] = {
        {"matching colours", BoardItemType::ClassicDiz},
        {"power-ups", BoardItemType::ALL_POWERUPS},
        {"ice", BoardItemType::IceTile},
        {"blocks", BoardItemType::BlockTile},
        {"chains", BoardItemType::ChainTile},
        {"trapped gemstones", BoardItemType::TrappedGemstoneDiz},
        {"nesting davi", BoardItemType::NestingDiz},
        {"soil", BoardItemType::SoilSpace},
        {"grass", BoardItemType::GrassSpace},
        {"anchors", BoardItemType::AnchorDiz},
        {"gaps", BoardItemType::GapSpace},
    };
    // Flattening the worlds in play order lets find_if stop at the level where a player would
    // first meet the mechanic.
    std::vector<std::shared_ptr<const LevelScriptableObject>> saga;
    ASSERT_NO_THROW({
        for (const auto& world : CatalogueWorlds())
            for (const LevelTaskPair& pair : world->LevelTaskPairs())
                saga.push_back(pair.Level());
    });
    for (const Mechanic& mechanic : mechanics) {
        SCOPED_TRACE(mechanic.name);
        const auto first = std::find_if(saga.begin(), saga.end(), [&](const auto& level) {
            return LevelHas(level->GetLevelData(), mechanic.kind);
        });
        // This must be an ASSERT: the next line dereferences the iterator, which is not allowed at
        // the end of the list.
        ASSERT_NE(first, saga.end()) << "no level uses it";
        EXPECT_TRUE((*first)->GetLevelData().TutorialData().HasContent())
            << (*first)->Name() << " introduces it without a tutorial";
    }
}

TEST(ShippedContentTest, SpawnOptionsAssetIsTheStandardTable) {
    SpawnOptionsConfig::ForgetCachedInstance();
    engine::ScopedLogCapture capture;
    const SpawnOptionsConfig& loaded = SpawnOptionsConfig::Instance();
    // The log has to be checked as well as the sets. A refused asset leaves the standard sets in
    // place, so the comparison below would pass even if the file had been rejected.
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
