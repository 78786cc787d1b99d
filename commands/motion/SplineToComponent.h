#pragma once

#include "commands/core/Command.h"
#include "commands/effects/BasicSplineToCurveIndexes.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

// Flies its own object along an arc once when it starts: bent by the preset
// `basicCurve`, or, when that is None, by the two curvature axes.
class SplineToComponent : public engine::Behaviour {
public:
    // The started arc move.
    KeloDesignPatterns::Command::CommandPtr splineTo;
    engine::Vector3 targetVector;
    float duration = 1.5f;
    float curveMag = 5.0f;
    engine::Vector3 startCurvatureAxis;
    engine::Vector3 endCurvatureAxis;
    BasicSplineToCurveIndexes basicCurve = BasicSplineToCurveIndexes::None;
    engine::EaseType splineEase = engine::EaseType::SineInOut;
    float delay = 0.15f;
    bool waitToComplete = true;

protected:
    void Start() override;
};
