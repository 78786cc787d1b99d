#pragma once

#include <memory>
#include <vector>

#include "commands/queue/CommandQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/scenes/SceneContext.h"
#include "flow/ui/UIManager.h"
#include "home/InventoryBundle.h"
#include "home/tasks/RewardCardsCover.h"

class HomeScrollController;
class HudWorldTitle;
class LootBoxCover;
class NodeAnimateInOut;
class PlayGameButton;
class TaskBar;
class WorldController;

namespace engine {
class Canvas;
}

// The home screen's controller: it opens on the current world's page, keeps
// the title, play button and theme in step with the page shown, and when the
// loading screen has hidden after a game it records the celebrated progress
// and, once a world is finished, slides on to the next one.
class HomeSceneUIManager : public UIManager {
public:
    static constexpr float NEW_WORLD_DELAY_SECONDS = 2.0f;

    struct Parts {
        engine::Canvas* canvas = nullptr;
        PlayGameButton* playButton = nullptr;
        HudWorldTitle* worldTitle = nullptr;
        HomeScrollController* scrollController = nullptr;
        TaskBar* taskBar = nullptr;
        // Dims the screen while a task card is celebrated.
        NodeAnimateInOut* overlay = nullptr;
        // Index = world number - 1.
        std::vector<WorldController*> worldControllers;
    };

    explicit HomeSceneUIManager(SceneContext context);
    ~HomeSceneUIManager() override;

    void SetParts(const Parts& parts);

    int CanvasSortingOrder() const;
    void SetCanvasSortingOrder(int order);
    const SceneContext& Context() const { return _context; }

    void ToggleOverlay(bool shouldShow);
    // The reward overlays, made under this screen on first use and reused after. The grant
    // runs once the reward has been shown.
    void OpenLootBoxCover(Solvane::Inventory::InventoryBundle bundle,
                          RewardCardsCover::Grant grant);
    bool IsCurrentLootBoxCoverDone() const;
    void OpenRewardCardsCover(Solvane::Inventory::InventoryBundle bundle,
                              RewardCardsCover::Grant grant);
    bool IsCurrentRewardCardsCoverDone() const;
    LootBoxCover* LootBoxCoverInstance() const { return _lootBoxCoverInstance.Get(); }
    RewardCardsCover* RewardCardsCoverInstance() const { return _rewardCardsCoverInstance.Get(); }

    void SnapToCurrentWorld();
    void TryCompleteTaskCardAndProceedToNewWorld();

    KeloDesignPatterns::Command::CommandQueue& PostGameQueue() { return _commandQueue; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadingSceneHideComplete();
    void OnPageLandedHandler(int page);
    void OnDragBeginHandler();
    void QueueSlideToNextWorld();
    // The page of the world that holds the highest won level.
    WorldController* WorldOfLastWin() const;

    SceneContext _context;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<PlayGameButton> _playButton;
    engine::Ref<HudWorldTitle> _worldTitle;
    engine::Ref<HomeScrollController> _scrollController;
    engine::Ref<TaskBar> _taskBar;
    engine::Ref<NodeAnimateInOut> _overlay;
    engine::Ref<LootBoxCover> _lootBoxCoverInstance;
    engine::Ref<RewardCardsCover> _rewardCardsCoverInstance;
    std::vector<engine::Ref<WorldController>> _worldControllers;
    KeloDesignPatterns::Command::CommandQueue _commandQueue;
    engine::EventHandle _hideHandle = 0;
    engine::EventHandle _landedHandle = 0;
    engine::EventHandle _dragHandle = 0;
};
