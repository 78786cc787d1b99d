#pragma once

#include "flow/widgets/ProgressMeterIdleAnimationBase.h"

// The shimmer turns clockwise over the whole fill, a quarter turn every
// `duration` seconds, until cancelled; cancelling returns it to its pool.
class ProgressMeterIdleAnimationCircular : public ProgressMeterIdleAnimationBase {
public:
    static constexpr float duration = 0.1875f;

    void InitializeComponent() override;
    void PlayIdleAnimatoin() override;
    void CancelIdleAnimation() override;
};
