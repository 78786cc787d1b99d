#pragma once

#include "flow/widgets/ProgressMeterIdleAnimationBase.h"

// The shimmer, half as wide as the fill, sweeps across it from just beyond its
// left edge to just beyond its right edge, over and over until cancelled;
// cancelling parks it at the left end and keeps it.
class ProgressMeterIdleAnimationHorizontal : public ProgressMeterIdleAnimationBase {
public:
    static constexpr float SWEEP_SECONDS = 0.75f;
    static constexpr float SWEEP_DELAY = 0.15f;

    void InitializeComponent() override;
    void PlayIdleAnimatoin() override;
    void CancelIdleAnimation() override;

    float IdleStartingPos() const { return _idleStartingPos; }
    float IdleEndingPos() const { return _idleEndingPos; }

private:
    float _idleEndingPos = 0.0f;
    float _idleStartingPos = 0.0f;
};
