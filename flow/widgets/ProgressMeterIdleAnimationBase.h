#pragma once

#include <memory>

#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolTemplate.h"
#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A shimmer that plays over a meter while it is nearly, but not completely,
// full. The shimmer image comes from a pool of its template and runs inside
// the meter's fill, which is made a mask for it. Subclasses give the motion.
class ProgressMeterIdleAnimationBase : public engine::Behaviour {
public:
    static constexpr float DEFAULT_IDLE_TRIGGER = 0.75f;

    DeltaPoolTemplate gradientPrefab;
    engine::Ref<engine::Image> progressMeterAndMask;
    float idleTriggerAmount = DEFAULT_IDLE_TRIGGER;

    // Makes the mask and holds a shimmer; nothing while this object is inactive.
    virtual void InitializeComponent();
    virtual void PlayIdleAnimatoin() = 0;
    virtual void CancelIdleAnimation() = 0;

    // Starts the shimmer on entering [trigger, 1) and stops it on leaving.
    void CheckForIdleAnimation(float progress);
    // Returns the held shimmer to its pool.
    void Cleanup();

    bool IsIdleAnimationPlaying() const { return _isIdleAnimationPlaying; }
    engine::Image* IdleGradient() const { return _idleGradient.Get(); }

protected:
    void OnDisable() override { Cleanup(); }

    std::shared_ptr<DeltaPool> Pool();
    KeloDesignPatterns::Command::CommandQueue _idleQueue;
    engine::Ref<engine::Image> _idleGradient;

private:
    std::shared_ptr<DeltaPool> _pool_;
    engine::Ref<engine::GameObject> _idleGradientObject;
    bool _isIdleAnimationPlaying = false;
};
