#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "commands/effects/BasicSplineToCurveIndexes.h"
#include "commands/tween/ZestCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/SplineTween.h"

// Flies a scene object's world position to a point along an arc: the cubic
// Bézier curve from where the object is when the command is built to the end,
// its inner control points pushed out from the two ends along the (normalised)
// start and end curvature axes by the curve magnitude. A zero axis puts its
// control point on the end point of its side; both zero make a straight line.
// The path is fixed when the command is built.
class GameObjectZestSplineTo : public ZestCommand<engine::Vector3> {
public:
    using CurveAxes = std::pair<engine::Vector3, engine::Vector3>;

    GameObjectZestSplineTo(engine::GameObject* inGameObject, const engine::Vector3& inEndVector,
                           float inDuration, const engine::Vector3& inStartCurveAxis,
                           const engine::Vector3& inEndCurveAxis, float inCurveMagnitude = 2.5f,
                           engine::EaseType inEaseType = engine::EaseType::Linear,
                           float inDelay = 0.0f, bool inCompletion = true,
                           std::function<void()> inCallBackMethod = {});

    // An arc bent by one of the preset pairs of axes.
    static std::shared_ptr<GameObjectZestSplineTo> ViaBasicSpline(
        engine::GameObject* inGameObject, const engine::Vector3& inEndVector, float inDuration,
        BasicSplineToCurveIndexes inSplineIndex, float inCurveMagnitude = 2.5f,
        engine::EaseType inEaseType = engine::EaseType::Linear, float inDelay = 0.0f,
        bool inCompletion = true, std::function<void()> inCallBackMethod = {});

    // The preset table: (start axis, end axis) of every preset bend.
    static const std::map<BasicSplineToCurveIndexes, CurveAxes>& BasicSplineToCurves();
    // The preset's pair; a value outside the table bends as VerticalBackwardsS
    // (right, then left).
    static CurveAxes CurveAxesFor(BasicSplineToCurveIndexes index);

    const engine::CubicBezier& Path() const { return _path; }

private:
    engine::Ref<engine::GameObject> _gameObject;
    engine::Vector3 _startVector;
    engine::Vector3 _endVector;
    float _duration;
    float _curveMagnitude;
    engine::Vector3 _startCurvatureAxis;
    engine::Vector3 _endCurvatureAxis;
    engine::EaseType _easeType;
    float _delay;
    engine::CubicBezier _path;
};
