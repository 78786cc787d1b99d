#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "commands/animation/AnimationNode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

// The untyped base of a pose's property targets: whether the pose sets the
// property, whether its value is combined with the property's starting value,
// and the scene object being animated.
template <>
class AnimationNode::AnimationNodeTarget<void, void> {
public:
    using TweenFinished = std::function<void(engine::Tween&)>;

    virtual ~AnimationNodeTarget() = default;
    AnimationNodeTarget& operator=(const AnimationNodeTarget&) = delete;

    // Sets the property to the target value at once.
    virtual void SnapToTargetValue() = 0;
    // A tween of the property to the target value along `transitionInfo`, built
    // but not played; it calls `onCompleteCallback` with itself when it ends.
    virtual std::shared_ptr<engine::Tween> GetTransitionTweenToValue(
        const Transition& transitionInfo, TweenFinished onCompleteCallback) = 0;
    // A relative target captures the property's value now; others do nothing.
    virtual void ResetStartValue() = 0;

    // Records the animated object and, for an active target, captures its start.
    void Init(engine::GameObject* affectsGameObject) {
        _animatingGameObject = affectsGameObject;
        if (isActive)
            ResetStartValue();
    }
    engine::GameObject* AnimatingGameObject() const { return _animatingGameObject.Get(); }

    bool isActive = false;
    bool isRelativeToStart = false;

protected:
    AnimationNodeTarget() = default;
    // Copies the authored flags only; the animated object starts empty.
    AnimationNodeTarget(const AnimationNodeTarget& other)
        : isActive(other.isActive), isRelativeToStart(other.isRelativeToStart) {}

    // The component in `cache`, looked up with `find` on the animated object
    // when first needed and again while it is missing.
    template <typename TFound, typename TFind>
    TFound* LookUp(engine::Ref<TFound>& cache, TFind&& find) const {
        if (TFound* cached = cache.Get())
            return cached;
        engine::GameObject* object = AnimatingGameObject();
        TFound* found = object ? find(*object) : nullptr;
        cache = found;
        return found;
    }

private:
    engine::Ref<engine::GameObject> _animatingGameObject;
};

// A target of one property of type TValue read from a component of type
// TComponent. Each kind says how it reads, sets and tweens the property and how
// a relative value combines with the start. A missing component leaves the
// property alone: snapping does nothing and the tween has no target (it still
// takes its time and ends).
template <typename TValue, typename TComponent>
class AnimationNode::AnimationNodeTarget : public AnimationNode::AnimationNodeTarget<> {
public:
    // The animated component, looked up on first use and again while missing.
    TComponent* AffectsComponent() const {
        return this->LookUp(_affectsComponent_, [this](engine::GameObject& object) {
            return GetAffectedComponentFromGameObject(object);
        });
    }
    // The value the property is set to: relative targets combine `value` with
    // the captured start.
    TValue AdjustedTarget() const {
        return isRelativeToStart ? GetRelativeTarget(_startValue, value) : value;
    }
    const TValue& StartValue() const { return _startValue; }

    void SnapToTargetValue() override { SetValueOnComponent(AffectsComponent(), AdjustedTarget()); }

    std::shared_ptr<engine::Tween> GetTransitionTweenToValue(
        const Transition& transitionInfo, TweenFinished onCompleteCallback) override {
        std::shared_ptr<engine::Tween> tween =
            GetTweenToValue(AffectsComponent(), AdjustedTarget(), transitionInfo.duration);
        // A curve flag without a curve falls back to the ease rather than to a
        // flat curve that would never move.
        if (transitionInfo.useCurve && transitionInfo.curve) {
            tween->SetEaseCurve(*transitionInfo.curve);
        } else {
            tween->SetEase(transitionInfo.easeType);
        }
        tween->SetDelay(transitionInfo.delay);
        tween->SetOnComplete(std::move(onCompleteCallback));
        return tween;
    }

    void ResetStartValue() override {
        if (isRelativeToStart)
            _startValue = GetStartValue();
    }

    TValue value{};

protected:
    AnimationNodeTarget() = default;
    // Copies the flags and the value; the start value and every looked-up
    // component start empty.
    AnimationNodeTarget(const AnimationNodeTarget& other)
        : AnimationNode::AnimationNodeTarget<>(other), value(other.value) {}

    // The property's value now.
    virtual TValue GetStartValue() const = 0;
    virtual void SetValueOnComponent(TComponent* component, const TValue& to) = 0;
    virtual std::shared_ptr<engine::Tween> GetTweenToValue(TComponent* component, const TValue& to,
                                                           float duration) = 0;
    virtual TValue GetRelativeTarget(const TValue& start, const TValue& by) const = 0;
    virtual TComponent* GetAffectedComponentFromGameObject(engine::GameObject& object) const {
        return object.GetComponent<TComponent>();
    }

private:
    mutable engine::Ref<TComponent> _affectsComponent_;
    TValue _startValue{};
};
