#pragma once

namespace KeloUtilities {
class CoroutineRunner;
}

namespace KeloDesignPatterns::Command {

// The routine runner the waits poll on and time themselves by, looked up once
// per Application: CoroutineRunner::Instance takes a lock and reads the
// Application's record, and every wait of every turn asks for it.
class KeptCoroutineRunner {
public:
    KeptCoroutineRunner() = delete;

    // CoroutineRunner::Instance's answer. The runner found is kept while the
    // Application it was found in runs (there is one at a time) and the runner
    // lives; else Instance is asked again, which finds or makes one, or answers
    // null. Main thread only.
    static KeloUtilities::CoroutineRunner* Get();
};

}  // namespace KeloDesignPatterns::Command
