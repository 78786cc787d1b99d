/*
 * Starts the next saga level from the home screen and decides when the button can be pressed and
 * seen. It begins locked, and the event sent when the loading screen has hidden either unlocks it
 * or, at the end of the content, locks it again. A press runs the base handler and then
 * OnStartGame, which plays sounds, looks up the level, reports the press and asks for the game
 * scene. A failure on that path is logged and unlocks the button. The progression in the shared
 * context drives the level number, the world and the end-of-content look.
 */
#include "home/screen/PlayGameButton.h"

#include <array>
#include <exception>

#include "analytics/game/GameAnalyticsEvents.h"
#include "analytics/game/GameAnalyticsSetup.h"
#include "analytics/game/LevelAnalyticsTracker.h"
#include "engine/animation/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/LoadSceneDelegate.h"
#include "flow/scenes/NavigationManager.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "foundation/logging/ErrorReporter.h"
#include "home/ProgressionController.h"

namespace {

using SFX = AudioPlayer::SFX_IDs;

// The voice lines that may greet the press.
constexpr std::array<SFX, PlayGameButton::EMBARK_SOUND_COUNT> EMBARK_SOUNDS = {
    SFX::Embark_01,        SFX::Embark_02,        SFX::Embark_03,        SFX::Embark_04,
    SFX::Embark_05,        SFX::Embark_06,        SFX::Embark_Brenvi_01, SFX::Embark_Brenvi_02,
    SFX::Embark_Brenvi_03, SFX::Embark_Brenvi_04, SFX::Embark_Brenvi_05, SFX::Embark_Voxa_01,
    SFX::Embark_Voxa_02,   SFX::Embark_Voxa_03,   SFX::Embark_Voxa_04,   SFX::Embark_Voxa_05,
    SFX::Embark_Tellim_01, SFX::Embark_Tellim_02, SFX::Embark_Tellim_03, SFX::Embark_Tellim_04,
    SFX::Embark_Tellim_05,
};

}  // namespace

// Call this before Start: UpdateView runs only from there, so parts set later would miss the
// end-of-content look. A part left null is skipped wherever it is used.
void PlayGameButton::SetParts(Parts parts) {
    _inactiveButtonSprite = std::move(parts.inactiveButtonSprite);
    _activeLevelCopy = parts.activeLevelCopy;
    _inactivePromptCopy = parts.inactivePromptCopy;
    _buttonBackgound = parts.buttonBackgound;
    _idleAnimator = parts.idleAnimator;
    _nodeAnimateInOut = parts.nodeAnimateInOut;
}

void PlayGameButton::Start() {
    // The callback holds a bare this, so the handle is kept for OnDestroy to take it off the
    // event. Without that removal, a later scene load would call into a destroyed button.
    _hideHandle =
        LoadSceneDelegate::LoadSceneHideComplete().Add([this] { OnLoadingSceneHideComplete(); });
    Lock();
    UpdateView();
}

void PlayGameButton::OnDestroy() {
    OneShotButton::OnDestroy();
    LoadSceneDelegate::LoadSceneHideComplete().Remove(_hideHandle);
}

void PlayGameButton::UpdateView() {
    const bool atEnd = _context.progression && _context.progression->IsAtEndOfContent();
    // Short of the end, only the prompt is switched off; the copy, animator and background keep
    // the state they were built with.
    if (!atEnd) {
        if (engine::GameObject* prompt = _inactivePromptCopy.Get())
            prompt->SetActive(false);
        return;
    }
    if (engine::GameObject* copy = _activeLevelCopy.Get())
        copy->SetActive(false);
    if (engine::GameObject* prompt = _inactivePromptCopy.Get())
        prompt->SetActive(true);
    if (engine::Animator* idle = _idleAnimator.Get())
        idle->SetBool(IS_ACTIVE_BOOL, false);
    if (engine::Image* background = _buttonBackgound.Get())
        background->SetSprite(_inactiveButtonSprite);
}

void PlayGameButton::OnLoadingSceneHideComplete() {
    if (_context.progression && _context.progression->IsAtEndOfContent()) {
        Lock();
    } else {
        Unlock();
    }
}

// Between two worlds the current world is not the one the next level belongs to, so the next
// level's own world is used. Without a progression the answer is 1, which matches the level 1 that
// OnStartGame falls back to.
int PlayGameButton::WorldOfNextLevel() const {
    if (!_context.progression)
        return 1;
    return _context.progression->IsInBetweenWorlds() ? _context.progression->WorldNumForNextLevel()
                                                     : _context.progression->CurrentWorld();
}

void PlayGameButton::TransitionToWorld(int worldNum) {
    NodeAnimateInOut* animate = _nodeAnimateInOut.Get();
    if (!animate)
        return;
    // If the next level is in world 3, a move to page 3 brings the button in, and a move to any
    // other page sends it out.
    if (worldNum == WorldOfNextLevel()) {
        animate->AnimateIn(false, {});
    } else {
        animate->AnimateOut(false, {});
    }
}

void PlayGameButton::Hide() {
    if (NodeAnimateInOut* animate = _nodeAnimateInOut.Get())
        animate->AnimateOut(false, {});
}

void PlayGameButton::OnButtonClicked() {
    OneShotButton::OnButtonClicked();
    try {
        OnStartGame();
    } catch (const std::exception& failure) {
        // The press led nowhere: say why and let the player press again,
        // rather than leave a locked button on a screen with no way on.
        ErrorReporter::LogHandledException(failure);
        Unlock();
    }
}

void PlayGameButton::OnStartGame() {
    // The pick indexes EMBARK_SOUNDS, whose size is the same constant, so it has to stay within 0
    // to 20. Adding a voice line means changing both the list and the constant.
    const int pick = engine::Random::Range(0, EMBARK_SOUND_COUNT);
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        audio->PlaySFX(EMBARK_SOUNDS[static_cast<std::size_t>(pick)]);
        audio->PlayMusicGame();
    }
    // With level 41 as the highest completed, this starts level 42.
    const int level = _context.progression ? _context.progression->MaxSagaLevelCompleted() + 1 : 1;
    std::string levelId;
    // The lookup fills levelId and comes before the tracking and the scene change, so a missing
    // level sends no press event and leaves the home screen in place. The exception is caught in
    // OnButtonClicked.
    if (!_context.catalogue || !_context.catalogue->GetLevelForGlobalLevelNumber(level, levelId))
        throw engine::ArgumentException(NO_LEVEL_DATA_MESSAGE);
    // The attempt the game about to start will be.
    KeloAnalytics::GameAnalyticsSetup::TrackScreenEvent(KeloAnalytics::PlayButtonClickedEvent(
        level, levelId, LevelAnalyticsTracker::GetAttemptNumber(level) + 1));
    if (NavigationManager* navigation = NavigationManager::Instance())
        navigation->SwitchToScene(KeloScene::GameScene, true);
}
