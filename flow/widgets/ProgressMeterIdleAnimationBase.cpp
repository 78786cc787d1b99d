/*
 * Borrows one shimmer image from a pool, places it inside the fill, and switches its animation on
 * and off as progress crosses the trigger. Subclasses supply the motion through _idleQueue. The
 * playing flag changes only in CheckForIdleAnimation, so calling Cleanup or a subclass hook
 * directly leaves it as it was.
 */
#include "flow/widgets/ProgressMeterIdleAnimationBase.h"

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectMask.h"

std::shared_ptr<DeltaPool> ProgressMeterIdleAnimationBase::Pool() {
    if (!_pool_)
        _pool_ = DeltaPoolController::GetOrCreatePoolForObject(gradientPrefab.Name(),
                                                               gradientPrefab, 1, 1);
    return _pool_;
}

void ProgressMeterIdleAnimationBase::InitializeComponent() {
    if (!GetGameObject()->ActiveInHierarchy())
        return;
    engine::Image* mask = progressMeterAndMask.Get();
    if (!mask)
        return;
    if (!mask->GetGameObject()->GetComponent<engine::RectMask>())
        mask->GetGameObject()->AddComponent<engine::RectMask>();
    // A shimmer already held is kept, so repeated calls take no second one from the pool.
    if (_idleGradientObject.Get())
        return;
    engine::GameObject* shimmer = Pool()->Spawn(mask->GetTransform(), true);
    if (!shimmer)
        return;
    shimmer->SetActive(true);
    shimmer->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    shimmer->GetTransform()->SetLocalScale(engine::Vector3::One());
    _idleGradientObject = shimmer;
    _idleGradient = shimmer->GetComponent<engine::Image>();
}

void ProgressMeterIdleAnimationBase::CheckForIdleAnimation(float progress) {
    // With the trigger at 0.75, 0.8 starts the shimmer, 0.9 changes nothing because the flag is
    // set, and 1.0 stops it.
    const bool inIdleRange = progress < 1.0f && progress >= idleTriggerAmount;
    if (inIdleRange && !_isIdleAnimationPlaying) {
        _isIdleAnimationPlaying = true;
        PlayIdleAnimatoin();
    } else if (!inIdleRange && _isIdleAnimationPlaying) {
        _isIdleAnimationPlaying = false;
        CancelIdleAnimation();
    }
}

void ProgressMeterIdleAnimationBase::Cleanup() {
    // The queue stops first, so its commands do not go on moving a shimmer that is back in the
    // pool.
    _idleQueue.CancelAndClearCommands();
    if (engine::GameObject* shimmer = _idleGradientObject.Get()) {
        if (_pool_)
            _pool_->Despawn(engine::Ref<engine::GameObject>(shimmer));
    }
    _idleGradientObject = nullptr;
    _idleGradient = nullptr;
}
