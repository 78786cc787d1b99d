#include "commands/core/Command.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"

namespace KeloDesignPatterns::Command {

void Command::Cancel() {
    Raise(false);
}

void Command::OnComplete() {
    Raise(true);
}

void Command::ClearEvents() {
    _completeEvent.Clear();
    _canceledEvent.Clear();
}

std::shared_ptr<Command> Command::SharedSelf() {
    std::shared_ptr<Command> self = weak_from_this().lock();
    if (!self)
        throw engine::InvalidOperationException(
            "A command must be owned by a std::shared_ptr (build it with std::make_shared).");
    return self;
}

void Command::Raise(bool completed) {
    ++_ends;
    // Nobody to tell (a queue's step that ended inside its Execute): nothing
    // to take, run or hand back.
    if (!_completeEvent.HasHandlers() && !_canceledEvent.HasHandlers() && _afterEvent.empty())
        return;
    // A handler may drop the last other reference to this command.
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    // Both lists are taken before anything runs: the other event's handlers
    // never hear this run, and handlers added meanwhile are dropped below.
    auto complete = _completeEvent.Take();
    auto canceled = _canceledEvent.Take();
    ++_raising;
    for (auto& entry : completed ? complete : canceled)
        engine::Guarded("Command event handler", [&] { entry.Run(*this); });
    --_raising;
    ClearEvents();
    if (_raising == 0 && !_afterEvent.empty()) {
        std::vector<std::function<void()>> after = std::move(_afterEvent);
        _afterEvent.clear();
        for (auto& action : after)
            engine::Guarded("Command after event", action);
    }
    // The lists keep their room for the command's next run (a queued or pooled
    // command runs again and again). Last, as before: the handlers' captures
    // (a parent they hold) go only once everything above has run.
    complete.clear();
    canceled.clear();
    if (_completeEvent._entries.empty() && _completeEvent._entries.capacity() < complete.capacity())
        _completeEvent._entries.swap(complete);
    if (_canceledEvent._entries.empty() && _canceledEvent._entries.capacity() < canceled.capacity())
        _canceledEvent._entries.swap(canceled);
}

void Command::Abandon() {
    std::shared_ptr<Command> keepAlive = weak_from_this().lock();
    auto complete = _completeEvent.Take();
    auto canceled = _canceledEvent.Take();
    // A receiver listening to both events hears of it once.
    std::vector<HandlerId> told;
    for (auto* entries : {&complete, &canceled}) {
        for (auto& entry : *entries) {
            if (!entry.TellsAbandon())
                continue;
            if (entry.id.IsSet() && std::find(told.begin(), told.end(), entry.id) != told.end())
                continue;
            told.push_back(entry.id);
            entry.TellAbandoned();
        }
    }
}

void Command::CallAfterEvent(std::function<void()> action) {
    if (!action)
        return;
    if (IsRaising()) {
        _afterEvent.push_back(std::move(action));
    } else {
        engine::Guarded("Command after event", action);
    }
}

}  // namespace KeloDesignPatterns::Command
