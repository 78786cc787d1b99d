/*
 * Takes a visual out of an animation phase, whether the command runs or is cancelled, and after a
 * run performs an optional follow-up before completing.
 */
#include "presentation/RemoveVisualFromAnimationPhaseCommand.h"

#include <utility>

#include "engine/core/Guard.h"
#include "presentation/BoardItemVisualAnimationPhase.h"

RemoveVisualFromAnimationPhaseCommand::RemoveVisualFromAnimationPhaseCommand(
    const BoardItemVisual* inVisual, std::shared_ptr<BoardItemVisualAnimationPhase> inPhase)
    : _visual(inVisual), _phase(std::move(inPhase)) {}

void RemoveVisualFromAnimationPhaseCommand::Execute() {
    Leave();
    if (_afterLeaving) {
        // A copy: the action may cancel this command, which drops the original.
        std::function<void()> action = _afterLeaving;
        engine::Guarded("RemoveVisualFromAnimationPhaseCommand", action);
    }
    OnComplete();
}

void RemoveVisualFromAnimationPhaseCommand::Cancel() {
    _afterLeaving = nullptr;
    Leave();
    Command::Cancel();
}

// Can run twice for one command, as when the action started by Execute cancels it; the phase is
// then told of the same visual again.
void RemoveVisualFromAnimationPhaseCommand::Leave() {
    if (_phase)
        _phase->RemoveVisualFromPhase(_visual);
}
