#pragma once

#include <functional>
#include <memory>

#include "commands/core/Command.h"

class BoardItemVisual;
class BoardItemVisualAnimationPhase;

// Put right behind the animation a visual plays for a phase: the visual leaves
// the phase once that animation has finished, then runs what it was given to
// do next (its recycle, say), if anything. Completes at once.
class RemoveVisualFromAnimationPhaseCommand : public KeloDesignPatterns::Command::Command {
public:
    RemoveVisualFromAnimationPhaseCommand(const BoardItemVisual* inVisual,
                                          std::shared_ptr<BoardItemVisualAnimationPhase> inPhase);

    // Run after leaving, inside the engine's guard; a cancel drops it.
    void SetAfterLeaving(std::function<void()> action) { _afterLeaving = std::move(action); }

    void Execute() override;
    // A cancelled animation must not hold its phase back either.
    void Cancel() override;

private:
    void Leave();

    const BoardItemVisual* _visual;
    std::shared_ptr<BoardItemVisualAnimationPhase> _phase;
    std::function<void()> _afterLeaving;
};
