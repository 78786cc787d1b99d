#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class BoardItemVisual;
class BoardItemVisualAnimationPhase;

namespace engine {
class Transform;
class Tween;
}  // namespace engine

// One move group of a falling visual: the path of its steps, played one after
// another. A step waits out its spawn delay (when it has one), then moves the
// visual in a straight line to the step's world target, growing it back to
// full size meanwhile when the step regrows it.
//
// It plays exactly as a serial of one wait and one move tween (with the
// growth beside it) per step would, frame for frame, but records a step as
// four numbers instead of a tree of commands: a turn queues a step for every
// diz that falls a cell. Each step's motion is one tween, made when the step
// starts.
//
// After the last step the group lands: it starts the landing bounce it was
// given (which plays on by itself) and waits for it to settle, then the visual
// leaves the group's phase and counts the group as played, before the command
// completes: what a queue would run as the commands behind the group.
//
// A step's tween or delay routine that is dropped from outside (its target
// destroyed, a scene load, the application quitting) ends the fall as a tween
// command would: completed when the target was lost, cancelled otherwise.
class BoardItemVisualFallCommand final : public KeloDesignPatterns::Command::Command {
public:
    explicit BoardItemVisualFallCommand(engine::Transform* moved);
    ~BoardItemVisualFallCommand() override;

    void AddStep(float spawnDelay, const engine::Vector3& target, float duration, bool regrows);
    std::size_t StepCount() const { return _steps.size(); }
    // What the group does once its steps have played; `bounce` may be null (no
    // bounce and no wait).
    void SetLanding(BoardItemVisual& visual, std::shared_ptr<BoardItemVisualAnimationPhase> phase,
                    KeloDesignPatterns::Command::CommandPtr bounce, float settleSeconds);

    void Execute() override;
    void Cancel() override;

private:
    class StepTween;
    struct Step {
        float spawnDelay;
        engine::Vector3 target;
        float duration;
        bool regrows;
    };

    static engine::Routine DelayRoutine(BoardItemVisualFallCommand* self,
                                        KeloDesignPatterns::Command::CommandDriver::Token token,
                                        float delay);
    // Plays steps from the next one on until one has to wait for time.
    void PlaySteps();
    bool StartDelay(float delay);
    bool StartMove(const Step& step);
    void OnDelayOver();
    void OnMoveOver(StepTween& tween);
    void OnDropped();
    void StopStep();
    void Land();

    engine::Ref<engine::Transform> _moved;
    // On the block pool: a turn makes a group for nearly every diz that falls,
    // and its path's room comes back with the group.
    std::vector<Step, engine::PoolAllocator<Step>> _steps;
    std::size_t _next = 0;
    // The next step's delay has been waited out.
    bool _delayDone = false;
    bool _landingStarted = false;
    engine::Ref<BoardItemVisual> _visual;
    std::shared_ptr<BoardItemVisualAnimationPhase> _phase;
    KeloDesignPatterns::Command::CommandPtr _bounce;
    float _settleSeconds = 0.0f;
    std::weak_ptr<engine::Tween> _tween;
    engine::RoutineHandle _delayRoutine;
    KeloDesignPatterns::Command::CommandDriver _driver;
};
