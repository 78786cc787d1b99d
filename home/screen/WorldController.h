#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/scenes/SceneContext.h"

namespace engine {
class GameObject;
}

// One world's page: shows the diorama stage the player's celebrated
// progress has reached. Pages of worlds already done show their last stage,
// pages of worlds not reached yet their first.
class WorldController : public engine::Behaviour {
public:
    WorldController(int worldNum, SceneContext context) : _worldNum(worldNum), _context(context) {}

    int WorldNum() const { return _worldNum; }
    // Element i is the diorama of stage i.
    void SetStageGameObjects(const std::vector<engine::GameObject*>& stages);

    void ShowCurrentStage();
    int GetStageIndexViaGlobalLevelIndex(int globalLevelIndex) const;
    // The stage shown now; -1 when none is.
    int ShownStage() const;

protected:
    void Start() override { ShowCurrentStage(); }

private:
    int _worldNum;
    SceneContext _context;
    std::vector<engine::Ref<engine::GameObject>> _stageGameObjects;
};
