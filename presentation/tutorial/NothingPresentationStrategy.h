#pragma once

#include "commands/queue/CommandQueue.h"
#include "engine/core/Routine.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"

// A step that only speaks: it ends when the player taps anywhere or after
// STEP_DURATION, whichever comes first; each of the two ends the other. The tap is
// looked for every frame from the frame the step is armed in, that frame included.
class NothingPresentationStrategy : public TutorialPresentationStrategy {
public:
    static constexpr float STEP_DURATION = 3.0f;

    NothingPresentationStrategy();
    ~NothingPresentationStrategy() override;

    // Starts the tap detection and the timer.
    void PrepareForExit() override;

    bool IsDetectingTap() const;

protected:
    // The step is over: the detection and the timer stop, the step's input mode is left
    // (the subclass's exit), and the window goes out with its overlay and exits. Nothing
    // when the step was never armed, is over already, or the routine runner is gone.
    void ExitOperations();

private:
    static engine::Routine DetectClickRoutine(NothingPresentationStrategy* self);
    void OnTapped();

    KeloDesignPatterns::Command::CommandQueue _cmdQueue;
    engine::RoutineHandle _detectClickCoroutine;
};
