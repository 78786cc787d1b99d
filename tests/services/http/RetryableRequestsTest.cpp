/*
 * Checks the waits between attempts and the schedule that uses them. The configuration tests seed
 * the random generator, draw waits directly and compare them with ranges worked out by hand. The
 * schedule tests pass in a factory that is called for each attempt and records what it builds, so
 * the size of that record is the number of attempts made. Schedules are held by ID outside any
 * object, advance with engine frames, and count their attempts in the policy they are given, which
 * is why the tests hand each one a policy of its own.
 */
#include "services/http/RetryableRequests.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "services/http/MockWebRequest.h"
#include "services/http/RetryableRequestConfiguration.h"
#include "services/http/WebRequest.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/ScriptedWebFixture.h"

namespace {

using KeloUtilities::Networking::BackoffAlgorithm;
using KeloUtilities::Networking::IWebRequest;
using KeloUtilities::Networking::MockWebRequest;
using KeloUtilities::Networking::RetryableRequestConfiguration;
using KeloUtilities::Networking::RetryableRequests;
using KeloUtilities::Networking::WebRequest;
using Reply = solvane::testing::ScriptedTransport::Reply;

constexpr const char* ID = "fetch";

// Draws the waits of `attempts` attempts of a fresh configuration.
std::vector<std::int32_t> Waits(RetryableRequestConfiguration config, int attempts) {
    // The configuration came in by value, so the attempts counted here do not touch the caller's
    // copy.
    std::vector<std::int32_t> waits;
    for (int i = 0; i < attempts; ++i) {
        // Draws the wait that is read on the next line; the order matters, as the wait belongs to
        // the attempt just counted.
        config.UpdateForNextAttempt();
        waits.push_back(config.SleepMilliseconds());
    }
    return waits;
}

class RetryableRequestConfigurationTest : public ::testing::Test {
protected:
    // The constructor is what reports invalid settings, so the recorder has to be in place before
    // a test builds a configuration.
    void SetUp() override { reports = RecordingErrorReporter::Install(); }
    void TearDown() override { ErrorReporter::ResetForTesting(); }
    std::shared_ptr<RecordingErrorReporter> reports;
};

TEST_F(RetryableRequestConfigurationTest, FullJitterWaitsStayBelowTheDoublingCeilingAndReachIt) {
    // The ceilings after attempts 1 to 6 with base 100 ms and cap 1000 ms.
    const std::int32_t ceilings[] = {100, 200, 400, 800, 1000, 1000};
    std::int32_t highest[6] = {};
    // Each seed gives one draw per attempt, so every ceiling is tested by 300 values.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        const auto waits = Waits({BackoffAlgorithm::FullJitter, 100, 1000, 10}, 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_GE(waits[i], 0) << "attempt " << i + 1;
            // The upper end is exclusive. Attempt 4 has 100 * 8 = 800; attempt 5 would have 1600
            // and is held at the cap of 1000.
            EXPECT_LT(waits[i], ceilings[i]) << "attempt " << i + 1;
            // Feeds the check below that the top tenth is reached, such as a wait above 90 for the
            // ceiling of 100. With even draws, 300 misses in a row are practically impossible, and
            // the fixed seeds make the result repeatable.
            highest[i] = std::max(highest[i], waits[i]);
        }
    }
    // Over 300 draws each range is used nearly to its top: the ceiling is not
    // some smaller bound.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(highest[i], ceilings[i] * 9 / 10) << "attempt " << i + 1;
    EXPECT_TRUE(reports->handled.empty());
}

TEST_F(RetryableRequestConfigurationTest,
       DecorrelatedJitterStartsAtTheBaseAndGrowsFromThePrevious) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        RetryableRequestConfiguration config(BackoffAlgorithm::DecorrelatedJitter, 50, 5000, 10);
        config.UpdateForNextAttempt();
        // The first range [50, 0) is empty: its lower end.
        ASSERT_EQ(config.SleepMilliseconds(), 50);
        // From the second attempt on, the range depends on the wait just drawn, so previous has to
        // be read before the update overwrites it.
        for (int attempt = 2; attempt <= 8; ++attempt) {
            const std::int32_t previous = config.SleepMilliseconds();
            config.UpdateForNextAttempt();
            const std::int32_t wait = config.SleepMilliseconds();
            EXPECT_GE(wait, 50);
            // The range is [50, 3 * previous), its top held at 5000. After a wait of 50 the
            // highest is 149, and after 149 it is 446.
            EXPECT_LE(wait, std::min(5000, std::max(50, 3 * previous - 1)));
        }
    }
}

TEST_F(RetryableRequestConfigurationTest, ExtremeSettingsNeverOverflowOrInvertARange) {
    struct Case {
        const char* name;
        BackoffAlgorithm algorithm;
        std::int32_t base;
        std::int32_t max;
        bool valid;
    };
    // The first and third cases would overflow 32 bits as soon as the base is doubled or tripled.
    // With base 1 the ceiling is 2 to the power of (attempt - 1): attempt 31 gives 1073741824, and
    // attempt 32 would already pass INT_MAX.
    const Case cases[] = {
        {"full jitter near the integer limit", BackoffAlgorithm::FullJitter, INT_MAX - 1, INT_MAX,
         true},
        {"full jitter doubling far past the cap", BackoffAlgorithm::FullJitter, 1, INT_MAX, true},
        {"decorrelated three times a huge wait", BackoffAlgorithm::DecorrelatedJitter, INT_MAX - 1,
         INT_MAX, true},
        {"base above the cap", BackoffAlgorithm::FullJitter, 900, 100, false},
        {"decorrelated base above the cap", BackoffAlgorithm::DecorrelatedJitter, 900, 100, false},
        {"negative base", BackoffAlgorithm::DecorrelatedJitter, -500, 100, false},
        {"negative cap", BackoffAlgorithm::FullJitter, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count below belongs to this one constructor call.
        reports->handled.clear();
        engine::Random::InitState(7);
        RetryableRequestConfiguration config(c.algorithm, c.base, c.max, 30);
        EXPECT_EQ(config.IsValid(), c.valid);
        EXPECT_EQ(reports->handled.size(), c.valid ? 0u : 1u);
        // Goes past the limit of 30 on purpose: the configuration itself does not refuse further
        // updates, and the doubling has to stay bounded there too.
        for (int attempt = 1; attempt <= 40; ++attempt) {
            config.UpdateForNextAttempt();
            EXPECT_GE(config.SleepMilliseconds(), 0) << "attempt " << attempt;
            // Settings reported as invalid still have to give usable waits. With a cap of -1 both
            // bounds are 0, so the wait must be exactly 0; with base 900 and cap 100 it stays at
            // 100 or less.
            EXPECT_LE(config.SleepMilliseconds(), std::max(c.max, 0)) << "attempt " << attempt;
        }
    }
}

TEST_F(RetryableRequestConfigurationTest, InvalidSettingsAreReportedAndKept) {
    struct Case {
        const char* name;
        BackoffAlgorithm algorithm;
        std::int32_t base;
        std::int32_t max;
        std::int32_t limit;
        std::optional<std::int32_t> timeout;
        bool valid;
    };
    // The limits are strict: zero attempts and a time-out of zero are invalid, and the base has to
    // be below the cap, so 10 with 10 fails. A time-out that is left out is valid.
    const Case cases[] = {
        {"valid with a time-out", BackoffAlgorithm::FullJitter, 0, 10, 3, 1000, true},
        {"no attempts", BackoffAlgorithm::FullJitter, 0, 10, 0, std::nullopt, false},
        {"zero time-out", BackoffAlgorithm::FullJitter, 0, 10, 3, 0, false},
        {"base equal to the cap", BackoffAlgorithm::FullJitter, 10, 10, 3, std::nullopt, false},
        {"undefined algorithm", static_cast<BackoffAlgorithm>(7), 0, 10, 3, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports->handled.clear();
        RetryableRequestConfiguration config(c.algorithm, c.base, c.max, c.limit, c.timeout);
        // Invalid settings do not throw. The object is built, answers false here and has sent one
        // report.
        EXPECT_EQ(config.IsValid(), c.valid);
        ASSERT_EQ(reports->handled.size(), c.valid ? 0u : 1u);
        if (!c.valid) {
            EXPECT_EQ(reports->handled[0].message,
                      "An invalid RetryableRequestConfiguration has been constructed.");
        }
        // The value is kept as given even when invalid, so a limit of 0 reads back as 0.
        EXPECT_EQ(config.AttemptLimit(), c.limit);
    }
    // A limit that is too high is lowered instead of rejected.
    RetryableRequestConfiguration lowered(BackoffAlgorithm::FullJitter, 0, 10, 45);
    EXPECT_EQ(lowered.AttemptLimit(), RetryableRequestConfiguration::MAXIMUM_ATTEMPT_LIMIT);
    EXPECT_EQ(lowered.TimeoutSeconds(), std::nullopt);

    // Construction only reports the unknown algorithm; the exception comes once a wait has to be
    // calculated with it.
    RetryableRequestConfiguration undefined(static_cast<BackoffAlgorithm>(7), 0, 10, 3);
    solvane::testing::ExpectThrows<engine::NotSupportedException>(
        [&] { undefined.UpdateForNextAttempt(); },
        "Invalid backoff algorithm used to calculate retry backoff.");
}

class RetryableRequestsTest : public solvane::testing::ScriptedWebFixture {
protected:
    void TearDown() override {
        // A failed assertion can leave the schedule running, and its factory refers to this
        // fixture. It is stopped before the base class takes its parts down, which also frees the
        // ID for the next test.
        if (RetryableRequests::IsRequestScheduledForId(ID))
            RetryableRequests::AbortRetryableRequest(ID);
        ScriptedWebFixture::TearDown();
    }

    // A factory of mocks answering with the codes in turn (the last repeats).
    RetryableRequests::RequestBlock Mocks(std::vector<std::int64_t> codes) {
        return [this, codes] {
            // The number of requests built so far selects the code: {503, 200} gives 503, 200, 200
            // and so on. The list must not be empty, as size() - 1 would wrap round, and built has
            // to be cleared between cases or the sequence starts too far in.
            const std::size_t at = std::min(built.size(), codes.size() - 1);
            auto mock = std::make_shared<MockWebRequest>(codes[at], "{}");
            built.push_back(mock);
            return mock;
        };
    }
    // A factory of real requests through the scripted transport.
    RetryableRequests::RequestBlock Requests(float timeout = WebRequest::DEFAULT_TIMEOUT) {
        // A time-out of 0 switches off the request's own time-out, which leaves an unanswered
        // attempt in flight until something else ends it.
        return [this, timeout] {
            auto request = WebRequest::Get("https://service.test/items");
            request->SetTimeout(timeout);
            request->ThisRequestCompletedEvent().Add([this](IWebRequest&) { ++completed; });
            request->ThisRequestEncounteredErrorEvent().Add([this](IWebRequest&) { ++errors; });
            built.push_back(request);
            return request;
        };
    }
    static std::shared_ptr<RetryableRequestConfiguration> Policy(
        std::int32_t limit, std::optional<std::int32_t> timeout = std::nullopt) {
        // Waits below 40 ms keep a schedule of many attempts within few frames.
        return std::make_shared<RetryableRequestConfiguration>(BackoffAlgorithm::FullJitter, 10, 40,
                                                               limit, timeout);
    }
    // Frames until the schedule ends (bounded by a count of frames).
    void RunSchedule() {
        // The bound turns a schedule that does not end into a failed assertion instead of a hang.
        for (int i = 0; i < 5000 && RetryableRequests::IsRequestScheduledForId(ID); ++i)
            Step();
        ASSERT_FALSE(RetryableRequests::IsRequestScheduledForId(ID));
    }

    // Keeps the requests alive after their schedule has ended and counts the attempts.
    std::vector<std::shared_ptr<IWebRequest>> built;
    int completed = 0;
    int errors = 0;
};

TEST_F(RetryableRequestsTest, OnlyServerFailuresAreRetriedUntilTheAttemptsRunOut) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> codes;
        std::int32_t limit;
        std::size_t attempts;
    };
    // The limit counts the first attempt too: 1 means no retry, and 4 with steady failures builds
    // four requests. Codes from 500 to 599 lead to another attempt, while 404 and 600 end the
    // schedule.
    const Case cases[] = {
        {"a success ends at once", {200}, 5, 1},
        {"503 then success", {503, 503, 200}, 5, 3},
        {"a 404 is not retried", {404}, 5, 1},
        {"599 is a server failure", {599, 200}, 5, 2},
        {"600 is not", {600}, 5, 1},
        {"a limit of 1 never retries", {503}, 1, 1},
        {"failures until the limit", {500}, 4, 4},
        {"a limit above 30 behaves as 30", {502}, 45, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        RetryableRequests::RequestWithRetry(ID, Mocks(c.codes), Policy(c.limit));
        RunSchedule();
        EXPECT_EQ(built.size(), c.attempts);
    }
}

TEST_F(RetryableRequestsTest, TheFirstAttemptIsBuiltInTheNextFrameAndNumbered) {
    auto policy = Policy(3);
    RetryableRequests::RequestWithRetry(ID, Mocks({503, 200}), policy);
    EXPECT_TRUE(RetryableRequests::IsRequestScheduledForId(ID));
    // Scheduling returns before the factory has run; the ID is taken at once, but the request
    // appears with the next frame.
    EXPECT_TRUE(built.empty());
    Step();
    EXPECT_EQ(built.size(), 1u);
    RunSchedule();
    // The schedule updates the caller's own policy object. Two attempts leave it at 2, while the
    // breadcrumbs number the same attempts 0 and 1.
    EXPECT_EQ(policy->IsConfiguredForAttemptNumber(), 2);
    EXPECT_TRUE(HasBreadcrumb("Scheduling retryable request with ID \"fetch\"."));
    EXPECT_TRUE(HasBreadcrumb("Sending retryable request with ID \"fetch\". Attempt number: 0"));
    EXPECT_TRUE(HasBreadcrumb("Sending retryable request with ID \"fetch\". Attempt number: 1"));
}

TEST_F(RetryableRequestsTest, RealRequestsRetryOnlyAServerFailure) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        std::size_t attempts;
        int completions;
        int errorEvents;
    };
    // A 503 still raises the completed event, so one retry gives two completions and no error. A
    // transport error raises the error event and is not retried, although attempts are left.
    const Case cases[] = {
        {"503 then 200", {Reply::Status(503), Reply::Status(200, "{}")}, 2, 2, 0},
        {"a transport error", {Reply::TransportError("connection refused")}, 1, 0, 1},
        {"a 404", {Reply::Status(404)}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        completed = errors = 0;
        // Replies are queued up front and used in order, one for each attempt sent.
        for (const Reply& reply : c.replies)
            transport->Script(reply);
        RetryableRequests::RequestWithRetry(ID, Requests(), Policy(5));
        RunSchedule();
        EXPECT_EQ(built.size(), c.attempts);
        EXPECT_EQ(completed, c.completions);
        EXPECT_EQ(errors, c.errorEvents);
    }
}

TEST_F(RetryableRequestsTest, AnAttemptThatTimesOutIsNotRetried) {
    // No reply is scripted: the attempt waits until its own time-out.
    RetryableRequests::RequestWithRetry(ID, Requests(1.0f), Policy(5));
    RunSchedule();
    EXPECT_EQ(built.size(), 1u);
    // The time-out ends the attempt through its error event, without a 5xx status, so the schedule
    // stops with four attempts unused.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(RetryableRequestsTest, TheOverallTimeOutAbortsTheAttemptInFlight) {
    // The request has no time-out of its own here, so whatever ends it must be the policy's limit
    // for the whole schedule. The 500 counts as milliseconds: still running at 0.45 seconds, gone
    // at 0.55.
    RetryableRequests::RequestWithRetry(ID, Requests(0.0f), Policy(5, 500));
    app->AdvanceTo(0.45);
    EXPECT_TRUE(RetryableRequests::IsRequestScheduledForId(ID));
    EXPECT_EQ(errors, 0);
    app->AdvanceTo(0.55);
    EXPECT_FALSE(RetryableRequests::IsRequestScheduledForId(ID));
    // Stopping the schedule also aborts the request in flight, which reports that through its
    // error event.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(HasBreadcrumb("Retryable request with ID \"fetch\" timed out."));
    EXPECT_TRUE(HasBreadcrumb("Retryable request with ID \"fetch\" aborted."));
    // Far more frames than a wait of at most 40 ms needs, to show that no further attempt follows.
    StepFrames(60);
    EXPECT_EQ(built.size(), 1u);
    EXPECT_EQ(transport->InFlight(), 0u);
}

TEST_F(RetryableRequestsTest, AnIdRunsOnceAtATimeAndCanBeScheduledAgainAfterwards) {
    RetryableRequests::RequestWithRetry(ID, Mocks({200}), Policy(3));
    int otherBuilt = 0;
    // The second call for a busy ID is dropped, not queued: its factory has a counter of its own,
    // which must still be 0 after the first schedule ends.
    RetryableRequests::RequestWithRetry(
        ID,
        [&otherBuilt] {
            ++otherBuilt;
            return std::make_shared<MockWebRequest>(200, "{}");
        },
        Policy(3));
    EXPECT_TRUE(HasBreadcrumb(
        "Attempted to schedule retryable request with ID \"fetch\", but it already is scheduled."));
    RunSchedule();
    EXPECT_EQ(built.size(), 1u);
    EXPECT_EQ(otherBuilt, 0);

    RetryableRequests::RequestWithRetry(ID, Mocks({200}), Policy(3));
    RunSchedule();
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(RetryableRequestsTest, AbortingStopsTheScheduleAndAnswersWhetherOneRan) {
    // Aborting an unknown ID is not an error; it answers false and leaves a breadcrumb.
    EXPECT_FALSE(RetryableRequests::AbortRetryableRequest(ID));
    EXPECT_TRUE(HasBreadcrumb(
        "Attempted to abort retryable request with ID \"fetch\", but it wasn't running."));

    // With no reply scripted and no time-out, the attempt is sure to be in flight when the abort
    // comes.
    RetryableRequests::RequestWithRetry(ID, Requests(0.0f), Policy(5));
    Step();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_TRUE(RetryableRequests::AbortRetryableRequest(ID));
    EXPECT_FALSE(RetryableRequests::IsRequestScheduledForId(ID));
    EXPECT_EQ(errors, 1);
    StepFrames(60);
    EXPECT_EQ(built.size(), 1u);
}

TEST_F(RetryableRequestsTest, MissingArgumentsAreRefusedAndAFactoryWithoutARequestEndsTheSchedule) {
    const char* reason = "One or more arguments are null. All arguments must be specified.";
    solvane::testing::ExpectThrows<engine::ArgumentNullException>(
        [&] { RetryableRequests::RequestWithRetry("", Mocks({200}), Policy(1)); }, reason);
    solvane::testing::ExpectThrows<engine::ArgumentNullException>(
        [&] { RetryableRequests::RequestWithRetry(ID, {}, Policy(1)); }, reason);
    solvane::testing::ExpectThrows<engine::ArgumentNullException>(
        [&] { RetryableRequests::RequestWithRetry(ID, Mocks({200}), nullptr); }, reason);
    solvane::testing::ExpectThrows<engine::ArgumentNullException>(
        [&] { RetryableRequests::AbortRetryableRequest(""); }, reason);
    // The refused calls must not have reserved the ID on their way to the exception.
    EXPECT_FALSE(RetryableRequests::IsRequestScheduledForId(ID));

    RetryableRequests::RequestWithRetry(
        ID, [] { return std::shared_ptr<IWebRequest>(); }, Policy(3));
    // The factory runs inside this frame, after RequestWithRetry has returned, so its null result
    // cannot be thrown to the caller. It ends the schedule and reaches the error reporter instead.
    Step();
    EXPECT_FALSE(RetryableRequests::IsRequestScheduledForId(ID));
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].type, "NullReferenceException");
}

}  // namespace
