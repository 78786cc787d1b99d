/*
 * Caches the runner behind two checks, that it still lives and that its Application has not ended;
 * failing either repeats the lookup and renews both.
 */
#include "commands/queue/KeptCoroutineRunner.h"

#include "engine/core/Ref.h"
#include "foundation/routines/CoroutineRunner.h"
#include "foundation/singletons/ApplicationScope.h"

namespace KeloDesignPatterns::Command {

KeloUtilities::CoroutineRunner* KeptCoroutineRunner::Get() {
    static ApplicationScope::Token application;
    static engine::Ref<KeloUtilities::CoroutineRunner> runner;
    if (KeloUtilities::CoroutineRunner* kept = runner.Get(); kept && !application.expired())
        return kept;
    // A null answer fails the check above, so the next call asks again.
    KeloUtilities::CoroutineRunner* found = KeloUtilities::CoroutineRunner::Instance();
    runner.Reset(found);
    application = ApplicationScope::Current();
    return found;
}

}  // namespace KeloDesignPatterns::Command
