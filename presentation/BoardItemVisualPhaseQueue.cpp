#include "presentation/BoardItemVisualPhaseQueue.h"

#include "presentation/TriggerVisualAnimationPhaseCommand.h"

const TriggerVisualAnimationPhaseCommand* BoardItemVisualPhaseQueue::NextTrigger() const {
    // Waits stand between the starts: the first start is near the front.
    for (const KeloDesignPatterns::Command::CommandPtr& command : _queue) {
        if (auto* trigger = dynamic_cast<const TriggerVisualAnimationPhaseCommand*>(command.get()))
            return trigger;
    }
    return nullptr;
}
