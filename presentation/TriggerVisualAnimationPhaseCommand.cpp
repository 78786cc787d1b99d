/*
 * Starts a visual's animation for one phase, or withdraws the visual from that phase when it is
 * gone or the step is cancelled.
 */
#include "presentation/TriggerVisualAnimationPhaseCommand.h"

#include <utility>

#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualAnimationPhase.h"

TriggerVisualAnimationPhaseCommand::TriggerVisualAnimationPhaseCommand(
    BoardItemVisual* inVisual, std::shared_ptr<BoardItemVisualAnimationPhase> inPhase)
    : _visual(inVisual), _phase(std::move(inPhase)), _visualIdentity(inVisual) {}

void TriggerVisualAnimationPhaseCommand::Execute() {
    BoardItemVisual* visual = _visual.Get();
    if (visual && _phase) {
        visual->StartAnimationQueue(_phase);
    } else {
        engine::Log::Error("Tried to trigger a visual animation with null refs!");
        // The ref no longer gives the visual here, so the raw pointer kept since construction
        // tells the phase which member to remove; it is not dereferenced.
        if (_phase)
            _phase->RemoveVisualFromPhase(_visualIdentity);
    }
    OnComplete();
}

void TriggerVisualAnimationPhaseCommand::Cancel() {
    if (_phase)
        _phase->RemoveVisualFromPhase(_visualIdentity);
    Command::Cancel();
}
