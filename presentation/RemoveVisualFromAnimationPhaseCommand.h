#pragma once

#include <memory>

#include "commands/core/Command.h"

class BoardItemVisual;
class BoardItemVisualAnimationPhase;

// Put right behind the animation a visual plays for a phase: the visual leaves
// the phase once that animation has finished. Completes at once.
class RemoveVisualFromAnimationPhaseCommand : public KeloDesignPatterns::Command::Command {
public:
    RemoveVisualFromAnimationPhaseCommand(const BoardItemVisual* inVisual,
                                          std::shared_ptr<BoardItemVisualAnimationPhase> inPhase);

    void Execute() override;
    // A cancelled animation must not hold its phase back either.
    void Cancel() override;

private:
    void Leave();

    const BoardItemVisual* _visual;
    std::shared_ptr<BoardItemVisualAnimationPhase> _phase;
};
