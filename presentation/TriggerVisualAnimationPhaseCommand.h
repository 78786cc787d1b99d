#pragma once

#include <memory>

#include "commands/core/Command.h"
#include "engine/core/Ref.h"

class BoardItemVisual;
class BoardItemVisualAnimationPhase;

// A step of a visual's phase queue: starts the visual's animation for one phase
// and completes at once. The animations themselves run in the visual's movement
// and removal queues; the phase queue only orders their starts.
class TriggerVisualAnimationPhaseCommand : public KeloDesignPatterns::Command::Command {
public:
    TriggerVisualAnimationPhaseCommand(BoardItemVisual* inVisual,
                                       std::shared_ptr<BoardItemVisualAnimationPhase> inPhase);

    void Execute() override;
    // Takes the visual out of the phase, so the phase can complete without it.
    void Cancel() override;

    const std::shared_ptr<BoardItemVisualAnimationPhase>& Phase() const { return _phase; }

private:
    engine::Ref<BoardItemVisual> _visual;
    std::shared_ptr<BoardItemVisualAnimationPhase> _phase;
    const BoardItemVisual* _visualIdentity;
};
