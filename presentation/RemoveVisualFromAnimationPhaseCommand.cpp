#include "presentation/RemoveVisualFromAnimationPhaseCommand.h"

#include <utility>

#include "presentation/BoardItemVisualAnimationPhase.h"

RemoveVisualFromAnimationPhaseCommand::RemoveVisualFromAnimationPhaseCommand(
    const BoardItemVisual* inVisual, std::shared_ptr<BoardItemVisualAnimationPhase> inPhase)
    : _visual(inVisual), _phase(std::move(inPhase)) {}

void RemoveVisualFromAnimationPhaseCommand::Execute() {
    Leave();
    OnComplete();
}

void RemoveVisualFromAnimationPhaseCommand::Cancel() {
    Leave();
    Command::Cancel();
}

void RemoveVisualFromAnimationPhaseCommand::Leave() {
    if (_phase)
        _phase->RemoveVisualFromPhase(_visual);
}
