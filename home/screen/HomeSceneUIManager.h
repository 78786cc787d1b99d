#pragma once

#include <memory>
#include <vector>

#include "commands/queue/CommandQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/scenes/SceneContext.h"
#include "flow/ui/UIManager.h"

class HomeScrollController;
class HudWorldTitle;
class PlayGameButton;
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
        // Index = world number - 1.
        std::vector<WorldController*> worldControllers;
    };

    explicit HomeSceneUIManager(SceneContext context);
    ~HomeSceneUIManager() override;

    void SetParts(const Parts& parts);

    int CanvasSortingOrder() const;
    void SetCanvasSortingOrder(int order);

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

    SceneContext _context;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<PlayGameButton> _playButton;
    engine::Ref<HudWorldTitle> _worldTitle;
    engine::Ref<HomeScrollController> _scrollController;
    std::vector<engine::Ref<WorldController>> _worldControllers;
    KeloDesignPatterns::Command::CommandQueue _commandQueue;
    engine::EventHandle _hideHandle = 0;
    engine::EventHandle _landedHandle = 0;
    engine::EventHandle _dragHandle = 0;
};
