#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "flow/scenes/SceneContext.h"
#include "flow/widgets/OneShotButton.h"

class NodeAnimateInOut;

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

// The home screen's play button: it starts the next saga level. It shows only
// on the page of the world that level belongs to, stays locked while the
// loading screen covers the scene, and for good at the end of the content,
// where it shows its inactive prompt instead.
class PlayGameButton : public OneShotButton {
public:
    static constexpr const char* IS_ACTIVE_BOOL = "IsActive";
    static constexpr const char* NO_LEVEL_DATA_MESSAGE = "No LevelData for saga level found";
    // How many voice lines may greet the press, one picked at random.
    static constexpr int EMBARK_SOUND_COUNT = 21;

    struct Parts {
        std::optional<engine::Sprite> inactiveButtonSprite;
        engine::GameObject* activeLevelCopy = nullptr;
        engine::GameObject* inactivePromptCopy = nullptr;
        engine::Image* buttonBackgound = nullptr;
        engine::Animator* idleAnimator = nullptr;
        NodeAnimateInOut* nodeAnimateInOut = nullptr;
    };

    explicit PlayGameButton(SceneContext context) : _context(context) {}

    void SetParts(Parts parts);

    void TransitionToWorld(int worldNum);
    void Hide();
    // Bound to the button's press. A level missing from the catalogue throws
    // engine::ArgumentException before any scene change.
    void OnStartGame();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnButtonClicked() override;

private:
    void OnLoadingSceneHideComplete();
    void UpdateView();
    int WorldOfNextLevel() const;

    SceneContext _context;
    std::optional<engine::Sprite> _inactiveButtonSprite;
    engine::Ref<engine::GameObject> _activeLevelCopy;
    engine::Ref<engine::GameObject> _inactivePromptCopy;
    engine::Ref<engine::Image> _buttonBackgound;
    engine::Ref<engine::Animator> _idleAnimator;
    engine::Ref<NodeAnimateInOut> _nodeAnimateInOut;
    engine::EventHandle _hideHandle = 0;
};
