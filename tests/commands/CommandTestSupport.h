#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/core/Command.h"

namespace solvane::testing {

// The events of a test, in the order they happened, as "name:what" words.
class EventLog {
public:
    void Add(const std::string& entry) { _entries.push_back(entry); }
    std::string Text() const {
        std::string text;
        for (const std::string& entry : _entries)
            text += (text.empty() ? "" : " ") + entry;
        return text;
    }
    // The text since the last call.
    std::string TakeText() {
        std::string text = Text();
        _entries.clear();
        return text;
    }
    int Count(const std::string& entry) const {
        int count = 0;
        for (const std::string& e : _entries)
            count += e == entry ? 1 : 0;
        return count;
    }

private:
    std::vector<std::string> _entries;
};

// Logs "name:complete" and "name:cancel" for a command's events. The handlers
// are added before any parent subscribes, as a command's creator would.
inline void Watch(KeloDesignPatterns::Command::Command& command, EventLog& log,
                  const std::string& name) {
    command.CompleteEvent().Add([&log, name](auto&) { log.Add(name + ":complete"); });
    command.CanceledEvent().Add([&log, name](auto&) { log.Add(name + ":cancel"); });
}

// A command that logs its Execute and ends only when told, like one waiting on
// an animation. Finish completes it.
class DeferredCommand : public KeloDesignPatterns::Command::Command {
public:
    DeferredCommand(EventLog& log, std::string name) : _log(log), _name(std::move(name)) {}

    void Execute() override {
        ++executions;
        _log.Add(_name + ":exec");
    }
    void Finish() { OnComplete(); }

    int executions = 0;

private:
    EventLog& _log;
    std::string _name;
};

// A command that logs its Execute and completes inside it.
class InstantCommand : public KeloDesignPatterns::Command::Command {
public:
    InstantCommand(EventLog& log, std::string name) : _log(log), _name(std::move(name)) {}

    void Execute() override {
        _log.Add(_name + ":exec");
        OnComplete();
    }

private:
    EventLog& _log;
    std::string _name;
};

// A command whose Execute runs `body` and, if it returns, completes.
class LambdaCommand : public KeloDesignPatterns::Command::Command {
public:
    explicit LambdaCommand(std::function<void(LambdaCommand&)> body) : _body(std::move(body)) {}
    void Execute() override {
        _body(*this);
        OnComplete();
    }
    void Finish() { OnComplete(); }

private:
    std::function<void(LambdaCommand&)> _body;
};

}  // namespace solvane::testing
