#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/level/TutorialMove.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/tutorial/TutorialHudDim.h"
#include "home/IGPUType.h"
#include "presentation/tutorial/ITutorialDialogue.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameBoardGridVisualiser;
class IgpuInventory;
class NodeAnimator;
class TextAnimator;
class TutorialPresentationStrategy;

// The speech window of the tutorial popup: it shows one step at a time (the speaker's
// picture for the step's emotion, the speech revealed word by word, the dimming overlay)
// from the top or the bottom of the screen, and hands the step to the presentation
// strategy of its category, which decides the step's input and when it is over.
//
// Input for a step opens only once the window has fully arrived; the strategy ends the
// step through Exit, which raises MoveFinishedEvent once per step.
class DialogueWindow : public engine::Behaviour, public ITutorialDialogue {
public:
    static constexpr const char* OUT_NODE_NAME = "Out";
    static constexpr const char* IN_NODE_NAME = "In";
    static constexpr const char* SPEAKER_NAME = "VUROR EDUDU";
    // How long the speech takes to appear, per word, and at most.
    static constexpr float REVEAL_SECONDS_PER_WORD = 0.06f;
    static constexpr float MAX_REVEAL_SECONDS = 1.2f;

    using MoveEvent = engine::Event<>;
    using StrategyFactory = std::function<std::unique_ptr<TutorialPresentationStrategy>(
        TutorialMove::HighlightCategory)>;

    // The window's parts, made by the popup's template. The panel is moved onto the
    // animator of the step's placement; the overlay animator dims the board.
    struct Parts {
        NodeAnimator* nodeAnimatorFromTop = nullptr;
        NodeAnimator* nodeAnimatorFromBottom = nullptr;
        engine::Transform* panel = nullptr;
        engine::Text* speakerNameText = nullptr;
        engine::Text* speechText = nullptr;
        TextAnimator* speechAnimator = nullptr;
        engine::Image* emotionImage = nullptr;
        NodeAnimator* overlaySpriteNodeAnimator = nullptr;
        // The HUD's share of the dimming, animated with the overlay.
        TutorialHudDim* hudDim = nullptr;
        NodeAnimator* hudDimNodeAnimator = nullptr;
    };

    // The squeaks a window plays as it enters, one chosen at random each time.
    static const std::array<AudioPlayer::SFX_IDs, 14>& DroidSqueeks();

    DialogueWindow();
    ~DialogueWindow() override;

    void SetParts(const Parts& parts);
    // The template of the dimming overlay, a world object over the board made when the
    // overlay is first needed (when the parts give no overlay animator) and destroyed
    // with the window; it follows the window's active state.
    void SetOverlayTemplate(std::string path) { _overlayTemplate = std::move(path); }
    NodeAnimator* OverlayAnimator();
    // The game the steps are played in: its director, its map of tutorial controls (may
    // be null) and the power-up inventory a booster step grants from (may be null).
    void SetGame(GameDirector* director, GameSceneTutorialUIManager* tutorialUIManager,
                 IgpuInventory* inventory);
    // The HUD controls the dimming covers, unless a step points at them.
    void SetHudDimTargets(std::vector<TutorialHudDim::Target> targets);
    // Replaces the table of strategies (tests).
    void SetStrategyFactory(StrategyFactory factory) { _strategyFactory = std::move(factory); }

    MoveEvent& MoveFinishedEvent() { return _moveFinishedEvent; }

    void AnimateInWithMove(const TutorialMove& move);
    // The strategy of a category, a new one per step. A booster category first grants
    // one booster when the inventory holds none, so the step has one to show and use.
    std::unique_ptr<TutorialPresentationStrategy> GetPrsentationStrategy(
        TutorialMove::HighlightCategory category);

    void AnimateWindowIn();
    void AnimateWindowOut() override;
    void AnimateOverlayIn() override;
    void AnimateOverlayOut() override;
    void OnAnimatedWindowIn();
    // Ends the step on screen; a second call for the same step is ignored.
    void Exit() override;

    // engine::InvalidOperationException when the window has no game.
    GameDirector& Director() override;
    GameSceneTutorialUIManager* TutorialUIManager() override { return _tutorialUIManager; }
    // The board's grid, through the director; null without a board.
    GameBoardGridVisualiser* GridVisualiser() const;

    const TutorialMove& Move() const { return _move; }
    // The window of the step on screen has arrived and its strategy is armed; false
    // again once the step has ended.
    bool IsStepInputOpen() const { return _stepInputOpen; }
    NodeAnimator* CurrentNodeAnimator() const { return _currentNodeAnimator.Get(); }
    TutorialPresentationStrategy* PresentationStrategy() const {
        return _presentationStrategy.get();
    }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSpeaker(SpeakerEmotion emotion);
    void ShowSpeech(const std::string& speechText);
    void GrantBoosterIfNone(IGPUType type);

    MoveEvent _moveFinishedEvent;
    engine::Ref<NodeAnimator> _nodeAnimatorFromTop;
    engine::Ref<NodeAnimator> _nodeAnimatorFromBottom;
    engine::Ref<engine::Transform> _panel;
    engine::Ref<engine::Text> _speakerNameText;
    engine::Ref<engine::Text> _speechText;
    engine::Ref<TextAnimator> _speechAnimator;
    engine::Ref<engine::Image> _emotionImage;
    engine::Ref<NodeAnimator> _overlaySpriteNodeAnimator;
    engine::Ref<NodeAnimator> _hudDimNodeAnimator;
    engine::Ref<TutorialHudDim> _hudDim;
    std::string _overlayTemplate;
    engine::Ref<engine::GameObject> _overlayObject;
    engine::Ref<NodeAnimator> _currentNodeAnimator;
    TutorialMove _move;
    std::unique_ptr<TutorialPresentationStrategy> _presentationStrategy;
    // The step before: its strategy may still be on the call stack (it called Exit,
    // which opened this step), so it is dropped only when the next step replaces it.
    std::unique_ptr<TutorialPresentationStrategy> _previousStrategy;
    bool _stepExited = true;
    bool _stepInputOpen = false;
    float _revealSeconds = 0.0f;
    StrategyFactory _strategyFactory;
    GameDirector* _director = nullptr;
    GameSceneTutorialUIManager* _tutorialUIManager = nullptr;
    IgpuInventory* _inventory = nullptr;
};
