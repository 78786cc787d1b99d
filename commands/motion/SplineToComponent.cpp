/*
 * Builds one arc move from the component's fields as they stand at start, and executes it at once.
 */
#include "commands/motion/SplineToComponent.h"

#include <memory>

#include "commands/effects/GameObjectZestSplineTo.h"

void SplineToComponent::Start() {
    // A preset takes precedence: startCurvatureAxis and endCurvatureAxis are not read in this
    // branch.
    if (basicCurve != BasicSplineToCurveIndexes::None) {
        splineTo = GameObjectZestSplineTo::ViaBasicSpline(GetGameObject(), targetVector, duration,
                                                          basicCurve, curveMag, splineEase, delay,
                                                          waitToComplete);
    } else {
        splineTo = std::make_shared<GameObjectZestSplineTo>(
            GetGameObject(), targetVector, duration, startCurvatureAxis, endCurvatureAxis, curveMag,
            splineEase, delay, waitToComplete);
    }
    splineTo->Execute();
}
