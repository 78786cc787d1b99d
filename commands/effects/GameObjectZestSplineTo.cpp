/*
 * Turns a start, an end and two bend directions into a cubic curve and hands a tween along it to
 * the command base. All of this happens in the constructor, so the start is the object's world
 * position at that moment, not when the command executes. ViaBasicSpline is a second way in: it
 * looks up a preset pair of axes and passes them to the same constructor.
 */
#include "commands/effects/GameObjectZestSplineTo.h"

#include <cmath>

#include "commands/effects/EaseBounceQRB.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float ZERO_LENGTH = 1e-5f;

// Makes the curve magnitude alone decide how far a control point is pushed: (3, 4, 0) becomes
// (0.6, 0.8, 0). A length too small to divide by gives zero, which means no bend on that side.
engine::Vector3 NormalisedOrZero(const engine::Vector3& axis) {
    const float length = axis.Magnitude();
    // Written so that a non-finite length also counts as no axis.
    if (!(length > ZERO_LENGTH) || !std::isfinite(length))
        return engine::Vector3::Zero();
    return axis / length;
}

}  // namespace

GameObjectZestSplineTo::GameObjectZestSplineTo(engine::GameObject* inGameObject,
                                               const engine::Vector3& inEndVector, float inDuration,
                                               const engine::Vector3& inStartCurveAxis,
                                               const engine::Vector3& inEndCurveAxis,
                                               float inCurveMagnitude, engine::EaseType inEaseType,
                                               float inDelay, bool inCompletion,
                                               std::function<void()> inCallBackMethod)
    : _gameObject(inGameObject),
      _endVector(inEndVector),
      _duration(inDuration),
      _curveMagnitude(inCurveMagnitude),
      _startCurvatureAxis(NormalisedOrZero(inStartCurveAxis)),
      _endCurvatureAxis(NormalisedOrZero(inEndCurveAxis)),
      _easeType(inEaseType),
      _delay(inDelay) {
    EaseBounceQRB::Register();
    engine::Transform* transform = inGameObject ? inGameObject->GetTransform() : nullptr;
    // A missing object starts the path at the world origin, and the tween is then built with a
    // null transform.
    _startVector = transform ? transform->Position() : engine::Vector3::Zero();
    // For a flight from (0, 0, 0) to (10, 0, 0) with start axis up, no end axis and magnitude 2.5,
    // the inner points are (0, 2.5, 0) and (10, 0, 0), and the curve is at (5, 0.9375, 0) halfway
    // along its parameter.
    _path = {_startVector, _startVector + _startCurvatureAxis * _curveMagnitude,
             _endVector + _endCurvatureAxis * _curveMagnitude, _endVector};
    auto tween = engine::Tweens::Spline(transform, _path, inDuration);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    // The tween is moved into the base here, so delay and ease have to be set on it before.
    SetupTween(std::move(tween), inCompletion, std::move(inCallBackMethod));
}

std::shared_ptr<GameObjectZestSplineTo> GameObjectZestSplineTo::ViaBasicSpline(
    engine::GameObject* inGameObject, const engine::Vector3& inEndVector, float inDuration,
    BasicSplineToCurveIndexes inSplineIndex, float inCurveMagnitude, engine::EaseType inEaseType,
    float inDelay, bool inCompletion, std::function<void()> inCallBackMethod) {
    const CurveAxes axes = CurveAxesFor(inSplineIndex);
    return engine::MakePooled<GameObjectZestSplineTo>(
        inGameObject, inEndVector, inDuration, axes.first, axes.second, inCurveMagnitude,
        inEaseType, inDelay, inCompletion, std::move(inCallBackMethod));
}

const std::map<BasicSplineToCurveIndexes, GameObjectZestSplineTo::CurveAxes>&
GameObjectZestSplineTo::BasicSplineToCurves() {
    using I = BasicSplineToCurveIndexes;
    const engine::Vector3 left = engine::Vector3::Left();
    const engine::Vector3 right = engine::Vector3::Right();
    const engine::Vector3 up = engine::Vector3::Up();
    const engine::Vector3 down = engine::Vector3::Down();
    const engine::Vector3 zero = engine::Vector3::Zero();
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::map<I, CurveAxes> table = {
        {I::None, {zero, zero}},
        {I::StartLeft, {left, zero}},
        {I::StartRight, {right, zero}},
        {I::EndLeft, {zero, left}},
        {I::EndRight, {zero, right}},
        {I::StartUp, {up, zero}},
        {I::StartDown, {down, zero}},
        {I::EndUp, {zero, up}},
        {I::EndDown, {zero, down}},
        {I::BothUp, {up, up}},
        {I::BothDown, {down, down}},
        {I::BothLeft, {left, left}},
        {I::BothRight, {right, right}},
        {I::VerticalS, {left, right}},
        {I::VerticalBackwardsS, {right, left}},
        {I::HorizontalS, {down, up}},
        {I::HorizontalBackwardsS, {up, down}},
    };
    return table;
}

GameObjectZestSplineTo::CurveAxes GameObjectZestSplineTo::CurveAxesFor(
    BasicSplineToCurveIndexes index) {
    const auto& table = BasicSplineToCurves();
    auto found = table.find(index);
    // Stored numbers can lie outside the enum, 17 for instance, so a miss has to yield a usable
    // pair instead of failing.
    if (found == table.end())
        return {engine::Vector3::Right(), engine::Vector3::Left()};
    return found->second;
}
