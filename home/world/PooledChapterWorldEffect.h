#pragma once

#include <memory>
#include <string>

#include "commands/pools/DeltaPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One effect object of the world pages, taken from the pool of its template
// under "Prefabs/ChapterWorlds/Effects/" the first time it is asked for and
// placed at its parent's origin.
class PooledChapterWorldEffect {
public:
    static constexpr const char* PREFAB_PATH_FOLDER = "Prefabs/ChapterWorlds/Effects/";

    PooledChapterWorldEffect(engine::Transform* inEffectParent, std::string inPrefabPath,
                             int inPoolSize);

    std::string PoolKey() const { return PREFAB_PATH_FOLDER + _prefabName; }
    // The pool of the template, made with the pool size (growing by one) when
    // there is none yet.
    std::shared_ptr<DeltaPool> Pool();
    // Spawned on first use; the same object afterwards. Null when the template
    // is missing (the pool logs why).
    engine::GameObject* PooledObject();

private:
    engine::Ref<engine::GameObject> _pooledObject_;
    std::shared_ptr<DeltaPool> _pool;
    engine::Ref<engine::Transform> _effectParent;
    std::string _prefabName;
    int _poolSize;
};
