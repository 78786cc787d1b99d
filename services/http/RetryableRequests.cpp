/*
 * Keeps one table entry per scheduled id and drives it with two coroutines: one that sends
 * attempts and waits between them and, where the configuration sets a limit, one that ends the
 * schedule when time is up. Handlers and factories can end or restart a schedule while a routine
 * is suspended, so a routine holds an id and a generation number and looks its entry up again
 * after a wait. Finishing, aborting and timing out meet in CleanUpTableEntryForId, which frees the
 * id.
 */
#include "services/http/RetryableRequests.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/routines/CoroutineRunner.h"

namespace KeloUtilities::Networking {

namespace {

constexpr const char* NULL_ARGUMENTS =
    "One or more arguments are null. All arguments must be specified.";

// Counts from 1, so the 0 of a default-built entry matches no schedule.
std::uint64_t NextGeneration() {
    static std::uint64_t generation = 0;
    return ++generation;
}

}  // namespace

RetryableRequests::Table& RetryableRequests::LookupTable() {
    static Table table;
    return table;
}

// Null means the schedule has ended, even when its id is in use again: a routine of generation 5
// finds nothing once the id was scheduled anew as generation 6. The pointer is good until the
// entry is erased, so it must not be kept across a co_await.
RetryableRequests::RetryableRequestLookupEntry* RetryableRequests::Find(const std::string& id,
                                                                        std::uint64_t generation) {
    const auto found = LookupTable().find(id);
    if (found == LookupTable().end() || found->second.generation != generation)
        return nullptr;
    return &found->second;
}

bool RetryableRequests::IsRequestScheduledForId(const std::string& retryableRequestId) {
    return LookupTable().count(retryableRequestId) != 0;
}

void RetryableRequests::RequestWithRetry(
    const std::string& retryableRequestId, RequestBlock requestBlock,
    std::shared_ptr<RetryableRequestConfiguration> retryableRequestConfig) {
    if (retryableRequestId.empty() || !requestBlock || !retryableRequestConfig)
        throw engine::ArgumentNullException({}, NULL_ARGUMENTS);
    if (IsRequestScheduledForId(retryableRequestId)) {
        ErrorReporter::LeaveBreadcrumb(fmt::format(
            "Attempted to schedule retryable request with ID \"{0}\", but it already is scheduled.",
            retryableRequestId));
        return;
    }
    CoroutineRunner* runner = CoroutineRunner::Instance();
    if (!runner)
        return;  // the application is quitting: no frame is left to run in
    ErrorReporter::LeaveBreadcrumb(
        fmt::format("Scheduling retryable request with ID \"{0}\".", retryableRequestId));
    // The entry goes in before either routine starts, as both look themselves up by id and
    // generation.
    const std::uint64_t generation = NextGeneration();
    LookupTable()[retryableRequestId].generation = generation;
    if (const auto seconds = retryableRequestConfig->TimeoutSeconds()) {
        engine::RoutineHandle timeout =
            runner->StartRoutine(TimeoutRoutine(retryableRequestId, generation, *seconds));
        // Looked up afresh, as operator[] would create a new entry for a schedule that had ended
        // meanwhile.
        if (auto* entry = Find(retryableRequestId, generation))
            entry->timeoutRoutine = timeout;
    }
    engine::RoutineHandle retry = runner->StartRoutine(
        RequestWithRetryRoutine(retryableRequestId, generation, std::move(requestBlock),
                                std::move(retryableRequestConfig)));
    if (auto* entry = Find(retryableRequestId, generation))
        entry->retryRoutine = retry;
}

bool RetryableRequests::SendAttempt(const std::string& id, std::uint64_t generation,
                                    const RequestBlock& requestBlock,
                                    const RetryableRequestConfiguration& config) {
    std::shared_ptr<IWebRequest> request;
    try {
        request = requestBlock();
        if (!request)
            throw engine::NullReferenceException(fmt::format(
                "The request factory of retryable request \"{0}\" built no request.", id));
        // The factory is the caller's code and may have aborted this schedule; the request it
        // built is then dropped unsent.
        auto* entry = Find(id, generation);
        if (!entry)
            return false;
        // Stored before sending so that AbortRetryableRequest can reach the attempt.
        entry->request = request;
        // The number logged counts finished attempts, so the first attempt shows 0.
        ErrorReporter::LeaveBreadcrumb(
            fmt::format("Sending retryable request with ID \"{0}\". Attempt number: {1}", id,
                        config.IsConfiguredForAttemptNumber()));
        request->Send();
        return Find(id, generation) != nullptr;
    } catch (const std::exception& error) {
        // A schedule whose attempt cannot be made would otherwise hold its id for good.
        ErrorReporter::LogHandledException(error);
        if (Find(id, generation))
            CleanUpTableEntryForId(id);
        return false;
    }
}

// Parameters are taken by value because the coroutine outlives the call that started it. With an
// attempt limit of 3 the count goes to 1 and 2 after the first two server failures, both below 3,
// and to 3 after the third, which ends the schedule: three requests in total.
engine::Routine RetryableRequests::RequestWithRetryRoutine(
    std::string id, std::uint64_t generation, RequestBlock requestBlock,
    std::shared_ptr<RetryableRequestConfiguration> config) {
    co_await engine::NextFrame{};
    while (true) {
        if (!SendAttempt(id, generation, requestBlock, *config))
            co_return;
        // SendAttempt returned true, so the entry exists and needs no check here.
        const std::shared_ptr<IWebRequest> request = Find(id, generation)->request;
        // The awaited predicate captures nothing that needs destroying: GCC 12
        // destroys such temporaries of a co_await twice. `request` keeps it alive.
        IWebRequest* attempt = request.get();
        co_await engine::WaitUntil{[attempt] { return attempt->IsDone(); }};
        if (!Find(id, generation))
            co_return;
        config->UpdateForNextAttempt();
        if (!config->NextAttemptAllowed() || !request->EncounteredServerFailure()) {
            // The routine ends here: keep it from stopping itself mid-step.
            Find(id, generation)->retryRoutine = {};
            CleanUpTableEntryForId(id);
            co_return;
        }
        // An abort can come during this wait, hence the new lookup after it.
        co_await engine::WaitForSecondsRealtime{config->SleepSeconds()};
        auto* entry = Find(id, generation);
        if (!entry)
            co_return;
        entry->request.reset();
    }
}

engine::Routine RetryableRequests::TimeoutRoutine(std::string id, std::uint64_t generation,
                                                  float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    auto* entry = Find(id, generation);
    if (!entry)
        co_return;
    // Cleared so that the clean-up below does not stop the routine it is running in.
    entry->timeoutRoutine = {};
    ErrorReporter::LeaveBreadcrumb(fmt::format("Retryable request with ID \"{0}\" timed out.", id));
    AbortRetryableRequest(id);
}

bool RetryableRequests::AbortRetryableRequest(const std::string& retryableRequestId) {
    if (retryableRequestId.empty())
        throw engine::ArgumentNullException({}, NULL_ARGUMENTS);
    const auto found = LookupTable().find(retryableRequestId);
    if (found == LookupTable().end()) {
        ErrorReporter::LeaveBreadcrumb(fmt::format(
            "Attempted to abort retryable request with ID \"{0}\", but it wasn't running.",
            retryableRequestId));
        return false;
    }
    ErrorReporter::LeaveBreadcrumb(
        fmt::format("Retryable request with ID \"{0}\" aborted.", retryableRequestId));
    // The attempt's error handlers may schedule the id anew: stop this
    // schedule first, then abort the request it held.
    const std::shared_ptr<IWebRequest> inFlight = found->second.request;
    CleanUpTableEntryForId(retryableRequestId);
    // Empty when no attempt has been built yet.
    if (inFlight)
        inFlight->Abort();
    return true;
}

void RetryableRequests::CleanUpTableEntryForId(const std::string& id) {
    const auto found = LookupTable().find(id);
    if (found == LookupTable().end())
        return;
    // Copied and erased before the routines are stopped: the handles are needed after the entry is
    // gone, and the id is free by then.
    const RetryableRequestLookupEntry entry = found->second;
    LookupTable().erase(found);
    if (entry.timeoutRoutine.IsValid())
        entry.timeoutRoutine.Stop();
    if (entry.retryRoutine.IsValid())
        entry.retryRoutine.Stop();
}

}  // namespace KeloUtilities::Networking
