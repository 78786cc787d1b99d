#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "foundation/screen/AspectRatioHelper.h"

// Gives its object an authored local position per aspect-ratio band, interpolated between the
// reference devices, once when it starts. A ratio that is no number gives (0, 0, 0).
class AspectRatioPositioner : public engine::Behaviour {
public:
    using RatioType = AspectRatioHelper::RatioType;

    // The authored ratios and positions per device and the open-ended band flags.
    AspectRatioHelper::BandValues& Values() { return _values; }

    float CurrentAspectRatio() const { return _currentAspectRatio; }
    RatioType CurrentRatio() const { return _currentRatio; }

    // Takes the screen's band and ratio.
    void SetCurrentRatioAndScale();
    void Reposition();

protected:
    void Start() override;

private:
    float _currentAspectRatio = 0.0f;
    RatioType _currentRatio = RatioType::none;
    AspectRatioHelper::BandValues _values = Defaults();

    static AspectRatioHelper::BandValues Defaults();
};
