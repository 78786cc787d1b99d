/*
 * Plays a two-leg move in which the end of the first tween starts the second. Execute stops
 * whatever still runs and begins the dip; Play builds either leg, and its `last` flag decides
 * whether the tween's end starts the return or completes the command. The tween owns the command
 * while `_playing` only watches the tween, so the two never keep each other alive.
 */
#include "presentation/BoardItemVisualLandingBounceCommand.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

BoardItemVisualLandingBounceCommand::BoardItemVisualLandingBounceCommand(
    engine::Transform* moved, const engine::Vector3& landing, float depth, float downSeconds,
    float upSeconds)
    : _moved(moved),
      _landing(landing),
      _depth(depth),
      _downSeconds(downSeconds),
      _upSeconds(upSeconds) {}

void BoardItemVisualLandingBounceCommand::Execute() {
    // A second Execute bounces again from where the visual stands.
    StopTween();
    // With a depth of 0.1, a landing at height 2 dips to 1.9.
    Play(_landing - engine::Vector3::Up() * _depth, _downSeconds, engine::EaseType::SineOut, false);
}

void BoardItemVisualLandingBounceCommand::Play(const engine::Vector3& to, float seconds,
                                               engine::EaseType ease, bool last) {
    engine::Transform* moved = _moved.Get();
    // Looked up afresh for each leg, since the visual can go away between them.
    if (!moved || !engine::TweenManager::Instance()) {
        OnComplete();
        return;
    }
    auto tween = engine::Tweens::Move(moved, to, seconds);
    tween->SetEase(ease);
    // The tween holds this command until it ends; the handler itself keeps
    // only a plain pointer, which fits the function's own storage.
    if (last) {
        tween->SetOnComplete(
            [this](engine::Tween&) {
                // Cleared before OnComplete, so that a restart made from there does not lose its
                // new tween to this reset.
                _playing.reset();
                OnComplete();
            },
            SharedSelf());
    } else {
        tween->SetOnComplete(
            [this](engine::Tween&) { Play(_landing, _upSeconds, engine::EaseType::BackOut, true); },
            SharedSelf());
    }
    _playing = tween;
    tween->Play();
}

void BoardItemVisualLandingBounceCommand::StopTween() {
    if (std::shared_ptr<engine::Tween> tween = _playing.lock()) {
        if (tween->IsPlaying())
            tween->Kill();
    }
    _playing.reset();
}

void BoardItemVisualLandingBounceCommand::Cancel() {
    StopTween();
    Command::Cancel();
}
