/*
 * Spawns game resources from pools and remembers in which game each was last used, so that stale
 * pools can be destroyed. SpawnResource stamps a record with the current game number, EndSession
 * advances that number, and DestroyUnusedResources compares the two. All of them reach the shared
 * records through Current.
 */
#include "flow/game/GameResourceController.h"

#include <map>

#include "commands/pools/PoolController.h"
#include "foundation/singletons/ApplicationScope.h"

namespace {

struct Records {
    ApplicationScope::Token application;
    int curGameSession = 0;
    // Never shrinks: a resource whose pool was destroyed keeps its record and gets a new
    // pool when it is spawned again.
    std::map<std::string, GameResourceController::GameResourceInfo> resourceInfos;
};

// The records of the running application; the pools they describe live as long.
Records& Current() {
    static Records records;
    // A changed application drops the old counter and records together. The new token must be
    // stored after the reset, or every call would reset again.
    if (!ApplicationScope::IsCurrent(records.application)) {
        records = Records{};
        records.application = ApplicationScope::Current();
    }
    return records;
}

}  // namespace

void GameResourceController::PreparePool(const std::string& resourceId, int initialPoolSize,
                                         int poolIncrementSize) {
    PoolController::GetOrCreatePoolForResource(resourceId, initialPoolSize, poolIncrementSize,
                                               GAME_POOL_GROUP_NAME);
}

PooledObject* GameResourceController::SpawnResource(const std::string& resourceId,
                                                    engine::Transform* parent,
                                                    const engine::Vector3& worldPosition,
                                                    const engine::Quaternion& worldRotation) {
    const auto pool = PoolController::GetOrCreatePoolForResource(
        resourceId, SPAWN_POOL_SIZE, SPAWN_POOL_INCREMENT, GAME_POOL_GROUP_NAME);
    Records& records = Current();
    // The first spawn creates the record, later ones refresh it; this happens even when no pool
    // came back.
    GameResourceInfo& info = records.resourceInfos[resourceId];
    info.resourceId = resourceId;
    info.lastSessionUsed = records.curGameSession;
    return pool ? pool->Spawn(parent, worldPosition, worldRotation) : nullptr;
}

void GameResourceController::DestroyUnusedResources(int preserveResourcesFromPreviousSessions) {
    const Records& records = Current();
    // In game 5 with 2 preserved, this is 3: a pool last used in game 3 stays, one from game 2
    // goes.
    const int oldestKept = records.curGameSession - preserveResourcesFromPreviousSessions;
    for (const auto& [id, info] : records.resourceInfos) {
        if (info.lastSessionUsed < oldestKept)
            PoolController::DestroyObjectPool(id, GAME_POOL_GROUP_NAME);
    }
}

void GameResourceController::EndSession() {
    PoolController::DespawnAllPools(GAME_POOL_GROUP_NAME);
    // Spawns from here on count for the next game, so calling DestroyUnusedResources before or
    // after this shifts its limit by one.
    ++Current().curGameSession;
}

int GameResourceController::CurrentGameSession() {
    return Current().curGameSession;
}

const GameResourceController::GameResourceInfo* GameResourceController::FindResourceInfo(
    const std::string& resourceId) {
    const auto& infos = Current().resourceInfos;
    const auto found = infos.find(resourceId);
    // Points into the map, so later spawns leave it valid, but a reset for a new application
    // doesn't.
    return found == infos.end() ? nullptr : &found->second;
}
