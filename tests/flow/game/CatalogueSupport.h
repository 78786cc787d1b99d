/*
 * Builds in-memory level catalogues for tests, with no level files behind them. MakeCatalogue
 * numbers its worlds from 1 and has MakeWorld fill each one, so a test can tell from a level's
 * name or moves which world and index it got.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/level/LevelCollection.h"
#include "board/level/LevelData.h"
#include "board/level/LevelScriptableObject.h"
#include "board/level/TaskData.h"
#include "flow/game/LevelController.h"

namespace solvane::testing {

// A world of `levels` levels named "w<world>_<index>" with <world> * 100 + <index> moves,
// and a task "task_<level name>" on each index listed.
inline std::shared_ptr<const LevelCollection> MakeWorld(int world, int levels,
                                                        const std::vector<int>& taskIdxs = {}) {
    std::vector<LevelTaskPair> pairs;
    for (int i = 0; i < levels; ++i) {
        // Indices start at 0, so the seventh level of world 1 is "w1_6" with 106 moves. Moves stay
        // distinct between worlds while no world has more than 100 levels.
        const std::string name = "w" + std::to_string(world) + "_" + std::to_string(i);
        LevelData data;
        data.SetMoves(world * 100 + i);
        std::shared_ptr<const TaskData> task;
        // An index that is not listed keeps a null task. One listed twice still gets a single
        // task, and one outside 0 to levels - 1 is ignored.
        for (int idx : taskIdxs)
            if (idx == i)
                task = std::make_shared<const TaskData>(TaskData::Fields{.id = "task_" + name});
        pairs.emplace_back(std::make_shared<const LevelScriptableObject>(name, std::move(data)),
                           std::move(task));
    }
    return std::make_shared<const LevelCollection>("world_" + std::to_string(world), "", "",
                                                   SolvaneTheme::World_01, std::move(pairs));
}

// A catalogue of worlds with these level counts.
inline std::unique_ptr<LevelController> MakeCatalogue(const std::vector<int>& levelsPerWorld) {
    std::vector<std::shared_ptr<const LevelCollection>> worlds;
    for (std::size_t w = 0; w < levelsPerWorld.size(); ++w)
        worlds.push_back(MakeWorld(static_cast<int>(w) + 1, levelsPerWorld[w]));
    return std::make_unique<LevelController>(std::move(worlds));
}

}  // namespace solvane::testing
