#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "presentation/BoardItemVisualAnimationsConfig.h"

class BoardItemVisual;

// The endless wiggle or bump of one hinted visual. Only the visual's move root
// turns or shifts, never the visual itself, so a hinted diz still counts as at
// rest for the board's idle and end-of-turn checks. The routines are hosted by
// the visual, so they end by themselves when it is recycled (its object goes
// inactive); the animator is dropped after StopAll.
class BoardItemVisualHintAnimator {
public:
    using ShakeAnimationProperties = BoardItemVisualAnimationsConfig::ShakeAnimationProperties;
    using HintAnimationProperties = BoardItemVisualAnimationsConfig::HintAnimationProperties;

    explicit BoardItemVisualHintAnimator(BoardItemVisual* visual);

    void StartWiggle();
    // Also puts the move root's rotation back, with or without a wiggle.
    void StopWiggle();
    // `unitDirection` is the way the diz nudges, of length 1.
    void StartBump(engine::Vector3 unitDirection);
    // Also puts the move root's position back, with or without a bump.
    void StopBump();
    void StopAll();

    bool IsWiggling() const;
    bool IsBumping() const;
    BoardItemVisual* Visual() const { return _visual.Get(); }

    // One burst: the pause, then `shakesCount` rises and falls, calling the action
    // exactly once per frame while it shakes (a phase that runs out hands its frame
    // to the next one's first value; after the last fall the burst ends in that
    // frame without a call). A zero duration counts as already run out.
    static engine::Routine ShakeRoutine(ShakeAnimationProperties animProps,
                                        std::function<void(float)> shakeAction);

private:
    // Read afresh for every burst, so a retuned asset shows at the next one.
    static const HintAnimationProperties& Properties();
    static engine::Routine WiggleRoutine(engine::Ref<BoardItemVisual> visual);
    static engine::Routine BumpRoutine(engine::Ref<BoardItemVisual> visual,
                                       engine::Vector3 unitDirection);

    engine::Ref<BoardItemVisual> _visual;
    engine::RoutineHandle _wiggleRoutine;
    engine::RoutineHandle _bumpRoutine;
};
