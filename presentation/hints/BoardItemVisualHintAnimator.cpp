/*
 * Runs endless shakes on a visual's move root: the wiggle turns it about z, the bump shifts it
 * along a direction. Each start stops the earlier routine of its kind and gives the visual a new
 * one to run. Both loops repeat ShakeRoutine and pass it an action that applies the current shake
 * value. They change separate parts of the transform, so wiggle and bump can run together.
 */
#include "presentation/hints/BoardItemVisualHintAnimator.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "presentation/BoardItemVisual.h"

namespace {

// Gives null once the visual is gone, so callers look the root up at each use instead of keeping
// the pointer.
engine::Transform* MoveRootOf(const engine::Ref<BoardItemVisual>& visual) {
    BoardItemVisual* alive = visual.Get();
    return alive ? alive->moveRoot() : nullptr;
}

// Where a phase of `duration` stands after t seconds; past its end it is done.
float Progress(float t, float duration) {
    // A zero duration gives 1 here, which also avoids dividing by zero.
    return duration > 0.0f ? t / duration : 1.0f;
}

}  // namespace

BoardItemVisualHintAnimator::BoardItemVisualHintAnimator(BoardItemVisual* visual)
    : _visual(visual) {}

const BoardItemVisualHintAnimator::HintAnimationProperties&
BoardItemVisualHintAnimator::Properties() {
    return BoardItemVisualAnimationsConfig::Instance().hintAnimationProperties;
}

void BoardItemVisualHintAnimator::StartWiggle() {
    StopWiggle();
    if (BoardItemVisual* visual = _visual.Get())
        _wiggleRoutine = visual->StartRoutine(WiggleRoutine(_visual));
}

// The routine is stopped before the rotation is reset; otherwise it could tilt the root again, and
// a stop in mid-shake would leave it tilted.
void BoardItemVisualHintAnimator::StopWiggle() {
    if (_wiggleRoutine.IsValid())
        _wiggleRoutine.Stop();
    _wiggleRoutine = {};
    if (engine::Transform* root = MoveRootOf(_visual))
        root->SetLocalRotation(engine::Quaternion::Identity());
}

void BoardItemVisualHintAnimator::StartBump(engine::Vector3 unitDirection) {
    StopBump();
    if (BoardItemVisual* visual = _visual.Get())
        _bumpRoutine = visual->StartRoutine(BumpRoutine(_visual, unitDirection));
}

void BoardItemVisualHintAnimator::StopBump() {
    if (_bumpRoutine.IsValid())
        _bumpRoutine.Stop();
    _bumpRoutine = {};
    if (engine::Transform* root = MoveRootOf(_visual))
        root->SetLocalPosition(engine::Vector3{});
}

void BoardItemVisualHintAnimator::StopAll() {
    StopBump();
    StopWiggle();
}

// A handle can stay valid after its routine has ended, for example with its host, so both checks
// are needed.
bool BoardItemVisualHintAnimator::IsWiggling() const {
    return _wiggleRoutine.IsValid() && !_wiggleRoutine.IsDone();
}

bool BoardItemVisualHintAnimator::IsBumping() const {
    return _bumpRoutine.IsValid() && !_bumpRoutine.IsDone();
}

engine::Routine BoardItemVisualHintAnimator::WiggleRoutine(engine::Ref<BoardItemVisual> visual) {
    // Named, not temporaries of the co_await: each lives in this routine's frame.
    const std::function<void(float)> turn = [visual](float degrees) {
        if (engine::Transform* root = MoveRootOf(visual))
            root->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    };
    // The loop has no exit of its own: it ends when the routine is stopped or its host ends it.
    // Frames pass only inside the burst, through its pause and its shakes.
    while (true) {
        // The burst takes its own copy of the properties, so a change made during it waits for the
        // next burst.
        engine::Routine burst = ShakeRoutine(Properties().wiggleProps, turn);
        co_await std::move(burst);
    }
}

engine::Routine BoardItemVisualHintAnimator::BumpRoutine(engine::Ref<BoardItemVisual> visual,
                                                         engine::Vector3 unitDirection) {
    // The direction is captured by value and scaled by the distance: direction (1, 0, 0) and
    // distance 0.2 put the root at (0.2, 0, 0).
    const std::function<void(float)> push = [visual, unitDirection](float distance) {
        if (engine::Transform* root = MoveRootOf(visual))
            root->SetLocalPosition(unitDirection * distance);
    };
    while (true) {
        engine::Routine burst = ShakeRoutine(Properties().bumpProps, push);
        co_await std::move(burst);
    }
}

engine::Routine BoardItemVisualHintAnimator::ShakeRoutine(ShakeAnimationProperties animProps,
                                                          std::function<void(float)> shakeAction) {
    // Without a pause the burst starts in this very frame.
    if (animProps.delayBetweenShakes > 0.0f)
        co_await engine::WaitForSeconds{animProps.delayBetweenShakes};
    // One clock for the whole burst: each phase starts at 0 in the frame in which
    // the one before it ran out, so every frame of the shakes gets one call.
    float t = 0.0f;
    for (int shake = 0; shake < animProps.shakesCount; ++shake) {
        // With a rise of 0.1 s and frames of 0.04 s, the calls come at t = 0, 0.04 and 0.08; at
        // 0.12 the loop ends and the fall makes its first call in that same frame. The test
        // includes equality so that a zero duration still gets in once.
        while (t <= animProps.shakeDurationIn) {
            const float x = Progress(t, animProps.shakeDurationIn);
            shakeAction(engine::Ease::Evaluate(animProps.easeForShakeIn, x) *
                        animProps.shakeAmount);
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
            // A frame with a zero delta would leave t at 0 and repeat a zero-length phase; this
            // holds it to one call.
            if (animProps.shakeDurationIn <= 0.0f)
                break;
        }
        t = 0.0f;
        while (t <= animProps.shakeDurationOut) {
            // Runs from 1 down to 0, so the fall starts at the top of its ease even if the rise
            // never landed exactly on its end. With a fall of 0.2 s, t = 0.05 gives 0.75.
            const float x = 1.0f - Progress(t, animProps.shakeDurationOut);
            shakeAction(engine::Ease::Evaluate(animProps.easeForShakeOut, x) *
                        animProps.shakeAmount);
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
            if (animProps.shakeDurationOut <= 0.0f)
                break;
        }
        t = 0.0f;
    }
}
