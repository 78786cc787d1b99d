/*
 * Runs one tutorial step from its entrance to its end. AnimateInWithMove fills in the speaker and
 * speech, asks the strategy factory for the step's strategy and sends the panel in from the top or
 * bottom. When the animator arrives, OnAnimatedWindowIn opens input and arms the strategy, which
 * later calls Exit to raise the finished event. The scene parts are held as Refs and looked up
 * again at each use, so a missing part skips its share of the work. Call SetParts and SetGame
 * before the first step.
 */
#include "flow/tutorial/DialogueWindow.h"

#include <algorithm>
#include <string>

#include "board/model/GameBoard.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/game/GameDirector.h"
#include "flow/tutorial/TutorialConfig.h"
#include "flow/ui/TextAnimator.h"
#include "foundation/text/EnumUtils.h"
#include "home/IgpuInventory.h"
#include "presentation/tutorial/TutorialPresentationStrategies.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"

namespace {

constexpr const char* LINE_BREAK_TAG = "<br>";

// The search resumes one character after the match because the tag has shrunk to a single newline
// there. "a<br><br>b" matches at 1 and becomes "a\n<br>b", then matches at 2 and becomes "a\n\nb".
std::string WithLineBreaks(std::string text) {
    const std::string tag = LINE_BREAK_TAG;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        text.replace(at, tag.size(), "\n");
    return text;
}

}  // namespace

const std::array<AudioPlayer::SFX_IDs, 14>& DialogueWindow::DroidSqueeks() {
    using Id = AudioPlayer::SFX_IDs;
    static const std::array<Id, 14> squeaks{
        Id::Droid_01, Id::Droid_02, Id::Droid_03, Id::Droid_04, Id::Droid_05,
        Id::Droid_06, Id::Droid_07, Id::Droid_08, Id::Droid_09, Id::Droid_10,
        Id::Droid_11, Id::Droid_12, Id::Droid_13, Id::Droid_14,
    };
    return squeaks;
}

// The default factory calls back into this window, so booster steps pass through the grant in
// GetPrsentationStrategy. A factory set through SetStrategyFactory replaces that path, grant
// included.
DialogueWindow::DialogueWindow()
    : _strategyFactory([this](TutorialMove::HighlightCategory category) {
          return GetPrsentationStrategy(category);
      }) {}

// Defined here, where the strategy type is complete: the header only forward-declares it, and the
// unique_ptr members need the full type to delete their strategies.
DialogueWindow::~DialogueWindow() = default;

void DialogueWindow::SetParts(const Parts& parts) {
    _nodeAnimatorFromTop = parts.nodeAnimatorFromTop;
    _nodeAnimatorFromBottom = parts.nodeAnimatorFromBottom;
    _panel = parts.panel;
    _speakerNameText = parts.speakerNameText;
    _speechText = parts.speechText;
    _speechAnimator = parts.speechAnimator;
    _emotionImage = parts.emotionImage;
    _overlaySpriteNodeAnimator = parts.overlaySpriteNodeAnimator;
    _hudDim = parts.hudDim;
    _hudDimNodeAnimator = parts.hudDimNodeAnimator;
    // Also here, so the name is on the window from its first drawn frame.
    if (engine::Text* name = _speakerNameText.Get())
        name->SetText(SPEAKER_NAME);
}

void DialogueWindow::SetGame(GameDirector* director, GameSceneTutorialUIManager* tutorialUIManager,
                             IgpuInventory* inventory) {
    _director = director;
    _tutorialUIManager = tutorialUIManager;
    _inventory = inventory;
}

void DialogueWindow::Start() {
    if (engine::Text* name = _speakerNameText.Get())
        name->SetText(SPEAKER_NAME);
}

// Reveals the speech over a time that grows with its length, on scaled time.
void DialogueWindow::Update() {
    TextAnimator* reveal = _speechAnimator.Get();
    if (!reveal || reveal->Progress() >= 1.0f)
        return;
    // Progress runs from 0 to 1, so a 0.03 s frame of a 0.6 s reveal adds 0.05. A zero duration is
    // not divided by; it completes the reveal in one update.
    const float step = _revealSeconds > 0.0f ? engine::Time::DeltaTime() / _revealSeconds : 1.0f;
    reveal->SetProgress(std::min(1.0f, reveal->Progress() + step));
}

// The speech and strategy are set up before the window moves, because without an animator
// AnimateWindowIn reports arrival at once and needs the new strategy in place. In that case the
// strategy also enters input mode before AnimateExtrasIn is called.
void DialogueWindow::AnimateInWithMove(const TutorialMove& move) {
    _move = move;
    _currentNodeAnimator = move.placement == TutorialMove::DialoguePlacement::TopOfScreen
                               ? _nodeAnimatorFromTop
                               : _nodeAnimatorFromBottom;
    ShowSpeaker(move.speakerEmotion);
    ShowSpeech(move.speechText);
    _previousStrategy = std::move(_presentationStrategy);
    _presentationStrategy = _strategyFactory(move.highlightCategory);
    // Reset before Init, so that an Exit called from there on counts as the end of this step and
    // is not ignored as a second end of the previous one.
    _stepExited = false;
    _stepInputOpen = false;
    if (_presentationStrategy)
        _presentationStrategy->Init(*this, _move);
    AnimateWindowIn();
    if (_presentationStrategy)
        _presentationStrategy->AnimateExtrasIn();
}

// A content error in the speaker table must not stop the tutorial: the step shows
// without a picture.
void DialogueWindow::ShowSpeaker(SpeakerEmotion emotion) {
    engine::Image* image = _emotionImage.Get();
    if (!image)
        return;
    try {
        // GetSpeakerInfo falls back to the table's first entry for an unlisted emotion, so it
        // throws only when the table is empty. The image is then hidden, and a later step that
        // finds an entry enables it again.
        const TutorialSpeakerInfo& info = TutorialConfig::Instance().GetSpeakerInfo(emotion);
        image->SetSprite(engine::Sprite::FromTexture(info.emotionSprite));
        image->SetEnabled(true);
    } catch (const engine::ArgumentOutOfRangeException& e) {
        engine::Log::Error(std::string("Tutorial speaker without a picture: ") + e.what());
        image->SetEnabled(false);
    }
}

void DialogueWindow::ShowSpeech(const std::string& speechText) {
    engine::Text* label = _speechText.Get();
    if (!label)
        return;
    label->SetText(WithLineBreaks(speechText));
    if (TextAnimator* reveal = _speechAnimator.Get()) {
        // Words are counted on the label's own text, after the line breaks have gone in. Ten words
        // take 0.6 s to appear, and from twenty words on the time stays at 1.2 s. Setting progress
        // to 0 makes Update start the reveal.
        const auto words = TextAnimator::GetWords(label->GetText(), label->CharacterCount());
        _revealSeconds = std::min(MAX_REVEAL_SECONDS,
                                  REVEAL_SECONDS_PER_WORD * static_cast<float>(words.size()));
        reveal->SetProgress(0.0f);
    }
}

std::unique_ptr<TutorialPresentationStrategy> DialogueWindow::GetPrsentationStrategy(
    TutorialMove::HighlightCategory category) {
    using Category = TutorialMove::HighlightCategory;
    if (category == Category::IGPU_Claw)
        GrantBoosterIfNone(IGPUType::Claw);
    else if (category == Category::IGPU_LaserGun)
        GrantBoosterIfNone(IGPUType::LaserGun);
    return MakeTutorialPresentationStrategy(category);
}

// The grant happens when the strategy is made, before Init, so the strategy starts with the
// booster already in the inventory. A player who holds one or more keeps the same count.
void DialogueWindow::GrantBoosterIfNone(IGPUType type) {
    if (!_inventory) {
        engine::Log::Warning("A tutorial booster step without an inventory grants nothing");
        return;
    }
    if (_inventory->GetIgpuNum(type) <= 0)
        _inventory->IncrementBy(type, 1);
}

void DialogueWindow::AnimateWindowIn() {
    NodeAnimator* animator = _currentNodeAnimator.Get();
    // The panel is shared by both placements, so it is hung under this step's animator before that
    // animator starts to move.
    if (engine::Transform* panel = _panel.Get(); panel && animator)
        panel->SetParent(animator->GetTransform(), false);
    const auto& squeaks = DroidSqueeks();
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(squeaks[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(squeaks.size())))]);
    // With nothing to animate the window counts as arrived, otherwise the step's input would never
    // open and the tutorial would stall.
    if (!animator) {
        OnAnimatedWindowIn();
        return;
    }
    // The previous step may have left this animator at the In node, so it is put back at Out to
    // make each entrance start from there.
    animator->SnapToNode(OUT_NODE_NAME);
    // The callback holds a Ref rather than a bare this, so an animation that ends after the window
    // is gone does nothing.
    engine::Ref<DialogueWindow> self(this);
    animator->GoToNode(IN_NODE_NAME, false, [self] {
        if (DialogueWindow* window = self.Get())
            window->OnAnimatedWindowIn();
    });
}

void DialogueWindow::AnimateWindowOut() {
    if (NodeAnimator* animator = _currentNodeAnimator.Get())
        animator->GoToNode(OUT_NODE_NAME, false, {});
}

NodeAnimator* DialogueWindow::OverlayAnimator() {
    // The overlay is made only when there is no live animator, a template is set and no overlay
    // object exists yet. The last check matters for a template without a NodeAnimator: the
    // animator stays null, and each call would otherwise instantiate another overlay.
    if (!_overlaySpriteNodeAnimator.IsAlive() && !_overlayTemplate.empty() &&
        !_overlayObject.IsAlive()) {
        if (engine::GameObject* overlay = engine::Resources::Instantiate(_overlayTemplate)) {
            _overlayObject = overlay;
            _overlaySpriteNodeAnimator = overlay->GetComponent<NodeAnimator>();
            // An overlay made while the window is inactive starts hidden, and OnEnable shows it
            // later.
            overlay->SetActive(IsActiveAndEnabled());
        }
    }
    return _overlaySpriteNodeAnimator.Get();
}

void DialogueWindow::SetHudDimTargets(std::vector<TutorialHudDim::Target> targets) {
    if (TutorialHudDim* dim = _hudDim.Get())
        dim->SetTargets(std::move(targets));
}

void DialogueWindow::AnimateOverlayIn() {
    if (NodeAnimator* overlay = OverlayAnimator())
        overlay->GoToNode(IN_NODE_NAME, false, {});
    if (NodeAnimator* hud = _hudDimNodeAnimator.Get())
        hud->GoToNode(IN_NODE_NAME, false, {});
}

void DialogueWindow::AnimateOverlayOut() {
    if (NodeAnimator* overlay = OverlayAnimator())
        overlay->GoToNode(OUT_NODE_NAME, false, {});
    if (NodeAnimator* hud = _hudDimNodeAnimator.Get())
        hud->GoToNode(OUT_NODE_NAME, false, {});
}

// _overlayObject is set only for an overlay this window instantiated. One supplied through
// SetParts is not shown, hidden or destroyed by these three handlers.
void DialogueWindow::OnEnable() {
    if (engine::GameObject* overlay = _overlayObject.Get())
        overlay->SetActive(true);
}

void DialogueWindow::OnDisable() {
    if (engine::GameObject* overlay = _overlayObject.Get())
        overlay->SetActive(false);
}

void DialogueWindow::OnDestroy() {
    if (engine::GameObject* overlay = _overlayObject.Get())
        engine::Object::Destroy(overlay);
}

void DialogueWindow::OnAnimatedWindowIn() {
    if (!_presentationStrategy)
        return;
    // Set before the strategy is armed, because a strategy that ends the step straight away clears
    // this flag through Exit, and setting it afterwards would mark an ended step as open.
    _stepInputOpen = true;
    _presentationStrategy->EnterTutorialStepInputMode();
    _presentationStrategy->PrepareForExit();
}

void DialogueWindow::Exit() {
    if (_stepExited) {
        engine::Log::Warning("A tutorial step ended twice; the second end is ignored");
        return;
    }
    // Both flags change before the event is raised. The popup's handler opens the next step inside
    // Raise, and AnimateInWithMove resets the flags for it; changing them afterwards would mark
    // the new step as ended.
    _stepExited = true;
    _stepInputOpen = false;
    _moveFinishedEvent.Raise();
}

GameDirector& DialogueWindow::Director() {
    if (!_director)
        throw engine::InvalidOperationException("The tutorial window has no game");
    return *_director;
}

// Unlike Director, this accepts a window without a game and returns null.
GameBoardGridVisualiser* DialogueWindow::GridVisualiser() const {
    GameBoard* board = _director ? _director->Board() : nullptr;
    return board ? board->GridVisualiser() : nullptr;
}
