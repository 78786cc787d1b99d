#pragma once

namespace KeloDesignPatterns::Command {

// A command that can run again to completion after it has ended. A command's
// own listeners are gone once it has ended, so whoever replays it listens anew.
class IReplayable {
public:
    virtual ~IReplayable() = default;
    virtual void Replay() = 0;
};

}  // namespace KeloDesignPatterns::Command
