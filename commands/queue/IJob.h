#pragma once

namespace KeloDesignPatterns::Command {

// A board operation built with all its inputs and run at once.
class IJob {
public:
    virtual ~IJob() = default;
    virtual void Work() = 0;
};

// A job that does nothing.
class EmptyJob : public IJob {
public:
    void Work() override {}
};

}  // namespace KeloDesignPatterns::Command
