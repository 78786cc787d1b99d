#pragma once

#include <memory>
#include <vector>

#include "board/level/TaskData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/scenes/SceneContext.h"

namespace engine {
class Transform;
}

class DeltaPool;
class NodeAnimateInOut;
class TaskCard;
class TaskCardHorizontalLayoutGroup;

// The bar at the foot of the home screen with the task cards of the current world: open
// tasks in the front row, done ones in the row behind. It shows only on the current world's
// page, and while a finished world waits for its slide it shows that world's cards so the
// last one can still be celebrated.
class TaskBar : public engine::Behaviour {
public:
    static constexpr int CARD_POOL_SIZE = 5;
    static constexpr int CARD_POOL_INCREMENT = 1;
    // Where a card filed among the done cards starts, below the bar: (182 / 2 + 20, -500).
    static constexpr float STAGED_CARD_Y = -500.0f;

    struct Parts {
        TaskCardHorizontalLayoutGroup* frontContainer = nullptr;
        TaskCardHorizontalLayoutGroup* backContainer = nullptr;
        NodeAnimateInOut* nodeAnimateInOut = nullptr;
        // Where a card goes while it is celebrated: the home screen's controller.
        engine::Transform* celebrationParent = nullptr;
    };

    explicit TaskBar(SceneContext context) : _context(context) {}

    void SetParts(const Parts& parts);

    TaskCardHorizontalLayoutGroup* FrontContainer() const { return _frontContainer.Get(); }
    TaskCardHorizontalLayoutGroup* BackContainer() const { return _backContainer.Get(); }

    void TransitionToWorld(int worldNum);
    void Hide();
    // Every card back to the pool, both rows empty.
    void CleanUp();
    void PopulateTaskCardsForWorld(int worldNum);
    void RefreshAllCardVisuals();
    void RearrangeAllCards(bool shouldAnimate);

    // The front row's first card when it can be celebrated now, taken out of the row and
    // put under the celebration parent where it stands; otherwise null.
    TaskCard* TryGetTaskCardToComplete();
    // Files a celebrated card among the done cards, placed below the bar.
    void StageCardToCompletedContainer(TaskCard* card);

private:
    void Rebuild(int worldNum);
    void ReturnAllCards(TaskCardHorizontalLayoutGroup* row);

    SceneContext _context;
    engine::Ref<TaskCardHorizontalLayoutGroup> _frontContainer;
    engine::Ref<TaskCardHorizontalLayoutGroup> _backContainer;
    engine::Ref<NodeAnimateInOut> _nodeAnimateInOut;
    engine::Ref<engine::Transform> _celebrationParent;
    std::vector<std::shared_ptr<const TaskData>> _taskDatas;
    std::shared_ptr<DeltaPool> _taskCardPool;
};
