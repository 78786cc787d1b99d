#include "engine/tween/Tween.h"

#include <algorithm>

#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Negative and NaN times count as none, so a bad value can never stall a tween
// or divide by zero.
float NonNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}

}  // namespace

Tween::Tween(Object* target, std::string targetTypeName, float duration)
    : _target(target),
      _hasTarget(target != nullptr),
      _targetTypeName(std::move(targetTypeName)),
      _duration(std::isfinite(duration) ? NonNegative(duration) : 0) {}

Tween::Tween(Object* target, std::string_view targetTypeName, float duration)
    : _target(target),
      _hasTarget(target != nullptr),
      _targetTypeName(targetTypeName),
      _duration(std::isfinite(duration) ? NonNegative(duration) : 0) {}

Tween& Tween::SetEaseCurve(AnimationCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetUseUnscaledTime(bool unscaled) {
    _unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetKeepOnSceneLoad(bool keep) {
    _keepOnSceneLoad = keep;
    return *this;
}

Tween& Tween::SetOnComplete(CompletionHandler handler) {
    return SetOnComplete(std::move(handler), nullptr);
}

Tween& Tween::SetOnComplete(CompletionHandler handler, std::shared_ptr<void> owner) {
    // An ended tween runs no handler again; holding one would only keep its
    // captures alive.
    if (!IsDone()) {
        _onComplete = std::move(handler);
        _completionOwner = std::move(owner);
    }
    return *this;
}

void Tween::Play() {
    if (IsPlaying())
        return;
    if (IsDone())
        throw InvalidOperationException("A tween plays only once; build a new one.");
    std::shared_ptr<Tween> self = weak_from_this().lock();
    if (!self)
        throw InvalidOperationException("A tween must be held by a shared_ptr to play.");
    TweenManager::Require().Add(std::move(self));
}

void Tween::Kill() {
    if (IsDone())
        return;
    End(TweenState::Killed);
}

void Tween::Complete() {
    if (IsDone())
        return;
    // The handler may drop the last other reference to this tween.
    std::shared_ptr<Tween> keepAlive = weak_from_this().lock();
    if (!_startCaptured)
        BeginMoving();
    Finish();
}

float Tween::EasedProgress(float elapsed) const {
    if (_curve) {
        const float u = _duration > 0 ? elapsed / _duration : 1;
        return _curve->Evaluate(u > 0 ? std::fmin(u, 1.0f) : 0);
    }
    return Ease::Evaluate(_ease, elapsed, _duration);
}

std::string Tween::TargetName() const {
    const Object* target = _target.Get();
    if (!target)
        return {};
    if (const auto* component = dynamic_cast<const Component*>(target))
        return component->Name();
    return target->Name();
}

Scene* Tween::TargetScene() const {
    Object* target = _target.Get();
    if (auto* component = dynamic_cast<Component*>(target)) {
        GameObject* owner = component->GetGameObject();
        return owner ? owner->GetScene() : nullptr;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(target))
        return gameObject->GetScene();
    return nullptr;
}

void Tween::Start() {
    _delayLeft = _delay;
    if (_delayLeft > 0) {
        _state = TweenState::Delayed;
    } else {
        BeginMoving();
    }
}

namespace {

// Frame times add up in binary fractions: 60 frames of 1/60 s fall a few
// millionths short of one second. Within this much, a delay or a tween is over,
// so a 1 s tween ends on frame 60 at 60 fps.
constexpr float TIME_TOLERANCE = 1e-5f;

}  // namespace

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    float delta = NonNegative(_unscaledTime ? unscaledDelta : scaledDelta);
    if (_state == TweenState::Delayed) {
        _delayLeft -= delta;
        if (_delayLeft > TIME_TOLERANCE)
            return;
        // The part of the frame after the delay already counts as movement.
        delta = std::max(0.0f, -_delayLeft);
        _delayLeft = 0;
        BeginMoving();
    }
    if (_state != TweenState::Running)
        return;
    _elapsed += delta;
    if (_elapsed + TIME_TOLERANCE >= _duration) {
        Finish();
        return;
    }
    ApplyIfAlive(EasedProgress(_elapsed));
}

void Tween::BeginMoving() {
    _state = TweenState::Running;
    if (_target.IsAlive()) {
        CaptureStart();
        _startCaptured = true;
    }
}

void Tween::Finish() {
    _elapsed = _duration;
    ApplyIfAlive(EasedProgress(_duration));
    // Taken out first: the handler may replace itself, play other tweens or drop
    // what it captured, and is released when it returns.
    CompletionHandler handler = std::move(_onComplete);
    std::shared_ptr<void> owner = std::move(_completionOwner);
    End(TweenState::Completed);
    if (handler)
        Guarded("Tween completion", [&] { handler(*this); });
    // The handler goes first, then what it worked on, as its own captures would.
    handler = nullptr;
}

void Tween::ApplyIfAlive(float eased) {
    // A target destroyed before the start was read (or since) is never touched.
    if (_startCaptured && _target.IsAlive())
        Apply(eased);
}

void Tween::End(TweenState state) {
    _state = state;
    _onComplete = nullptr;
    _completionOwner.reset();
}

void Tween::LoseTarget() {
    if (IsDone())
        return;
    _targetLost = true;
    End(TweenState::Killed);
}

}  // namespace engine
