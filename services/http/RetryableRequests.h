#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "services/http/IWebRequest.h"
#include "services/http/RetryableRequestConfiguration.h"

namespace KeloUtilities::Networking {

// Runs a request again after server failures (5xx) with randomised
// exponential backoff, until it gets another outcome, runs out of attempts,
// exceeds its overall time-out or is aborted. Each schedule has a caller's
// id, under which it runs at most once at a time. The caller's factory builds
// a fresh request for every attempt and learns the outcomes from that
// request's own events; the scheduler reports nothing of its own.
//
// Main thread only; the routines run on the CoroutineRunner, the waits
// between attempts and the overall time-out in real time.
class RetryableRequests {
public:
    using RequestBlock = std::function<std::shared_ptr<IWebRequest>()>;

    RetryableRequests() = delete;

    // ArgumentNullException for an empty id, factory or configuration. An id
    // already scheduled leaves a breadcrumb and the running schedule alone.
    // The first attempt is built in the next frame. A factory that throws or
    // builds nothing ends the schedule with a handled report.
    static void RequestWithRetry(
        const std::string& retryableRequestId, RequestBlock requestBlock,
        std::shared_ptr<RetryableRequestConfiguration> retryableRequestConfig);
    // Stops a schedule and aborts its attempt in flight; false (with a
    // breadcrumb) when the id is not scheduled.
    static bool AbortRetryableRequest(const std::string& retryableRequestId);
    static bool IsRequestScheduledForId(const std::string& retryableRequestId);

private:
    struct RetryableRequestLookupEntry {
        engine::RoutineHandle retryRoutine;
        engine::RoutineHandle timeoutRoutine;
        std::shared_ptr<IWebRequest> request;
        // Tells an entry from a later one under the same id.
        std::uint64_t generation = 0;
    };
    using Table = std::map<std::string, RetryableRequestLookupEntry>;

    static Table& LookupTable();
    static RetryableRequestLookupEntry* Find(const std::string& id, std::uint64_t generation);
    static void CleanUpTableEntryForId(const std::string& id);

    static engine::Routine RequestWithRetryRoutine(
        std::string id, std::uint64_t generation, RequestBlock requestBlock,
        std::shared_ptr<RetryableRequestConfiguration> config);
    static engine::Routine TimeoutRoutine(std::string id, std::uint64_t generation, float seconds);
    // Builds and sends one attempt; false when the schedule had to end.
    static bool SendAttempt(const std::string& id, std::uint64_t generation,
                            const RequestBlock& requestBlock,
                            const RetryableRequestConfiguration& config);
};

}  // namespace KeloUtilities::Networking
