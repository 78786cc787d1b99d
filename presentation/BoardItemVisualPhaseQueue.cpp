#include "presentation/BoardItemVisualPhaseQueue.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"

const TriggerVisualAnimationPhaseCommand* BoardItemVisualPhaseQueue::NextTrigger() const {
    // Waits stand between the starts: the first start is near the front.
    for (const KeloDesignPatterns::Command::CommandPtr& command : _queue) {
        if (auto* trigger = dynamic_cast<const TriggerVisualAnimationPhaseCommand*>(command.get()))
            return trigger;
    }
    return nullptr;
}

void BoardItemVisualPhaseQueue::AddStep(KeloDesignPatterns::Command::CommandPtr step) {
    if (!step)
        throw engine::ArgumentNullException("step");
    _queue.push_back(std::move(step));
}
