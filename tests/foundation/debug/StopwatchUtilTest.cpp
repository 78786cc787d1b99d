/*
 * Checks StopwatchUtil, which keeps running stopwatches under text ids and logs what happens to
 * them. Each test starts from a reset registry and log, moves the engine's clock with Step, and
 * then compares the elapsed times and the captured lines.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/debug/StopwatchUtil.h"
#include "foundation/logging/KeloLog.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;

class StopwatchUtilTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KeloLog::ResetForTesting(false);
        StopwatchUtil::ResetForTesting();
    }
    void TearDown() override {
        // Stopwatches and their numbering are shared state; without the reset a later test
        // wouldn't start counting at 0.
        StopwatchUtil::ResetForTesting();
        KeloLog::ResetForTesting();
        EngineFixture::TearDown();
    }

    // As a member it is created before SetUp and destroyed after TearDown, so it covers the whole
    // test.
    engine::ScopedLogCapture capture;
};

TEST_F(StopwatchUtilTest, UnnamedStopwatchesAreNumberedFromZero) {
    EXPECT_EQ(StopwatchUtil::StartStopwatch(), "0");
    EXPECT_EQ(StopwatchUtil::StartStopwatch(), "1");
}

TEST_F(StopwatchUtilTest, AnUnnamedStopwatchNeverSharesTheNameOfARunningOne) {
    StopwatchUtil::StartStopwatch("1");
    // The one running stopwatch has taken the name 1, so the unnamed one moves on to 2.
    EXPECT_EQ(StopwatchUtil::StartStopwatch(), "2");
    EXPECT_FALSE(capture->Contains(LogLevel::Info, "already exists"));
}

TEST_F(StopwatchUtilTest, AStopwatchMeasuresRealTimeAndLogsIt) {
    Step(0.5);
    StopwatchUtil::StartStopwatch("load");
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "[STOPWATCH ] load started at 0.5"));
    // The clock hasn't moved since the first start, so the times below count from 0.5 in any case.
    StopwatchUtil::StartStopwatch("load");
    EXPECT_TRUE(
        capture->Contains(LogLevel::Info, "[STOPWATCH ] Stopwatch with id load already exists"));

    Step(0.25);
    Stopwatch::TimeSpan elapsed{};
    StopwatchUtil::GetElapsedTimeOnStopwatch("load", elapsed);
    // The steps are sums of powers of two, which a double holds exactly.
    EXPECT_DOUBLE_EQ(elapsed.count(), 0.25);
    StopwatchUtil::LogStopwatch("load", "assets read");
    EXPECT_TRUE(
        capture->Contains(LogLevel::Info, "[STOPWATCH ] load has run for 250ms assets read"));

    Step(0.25);
    StopwatchUtil::StopStopwatch("load", elapsed);
    EXPECT_DOUBLE_EQ(elapsed.count(), 0.5);
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "[STOPWATCH ] load stopped after 500ms (at 1)"));
    // Gone once stopped.
    StopwatchUtil::GetElapsedTimeOnStopwatch("load", elapsed);
    // The variable still held 0.5 from the stop, so the zero was written by this call.
    EXPECT_EQ(elapsed.count(), 0.0);
}

TEST_F(StopwatchUtilTest, AStoppedStopwatchIsHandedOutAndNoLongerRuns) {
    StopwatchUtil::StartStopwatch("fall");
    Step(0.125);
    Stopwatch stopwatch;
    ASSERT_TRUE(StopwatchUtil::StopStopwatch("fall", stopwatch));
    // This second passes after the stop and must not show: 0.125 seconds stay 125 ms.
    Step(1.0);
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 125);
}

TEST_F(StopwatchUtilTest, AMissingIdGivesZeroFalseAndALine) {
    Stopwatch stopwatch;
    // Starts at a value other than zero, so the check can tell a written zero from an untouched
    // variable.
    Stopwatch::TimeSpan elapsed{3.0};
    EXPECT_FALSE(StopwatchUtil::StopStopwatch("none", stopwatch));
    StopwatchUtil::StopStopwatch("none", elapsed);
    EXPECT_EQ(elapsed.count(), 0.0);
    elapsed = Stopwatch::TimeSpan{3.0};
    StopwatchUtil::GetElapsedTimeOnStopwatch("none", elapsed);
    EXPECT_EQ(elapsed.count(), 0.0);
    StopwatchUtil::LogStopwatch("none");
    // Four calls used the missing id but only three lines are expected, so not each of them logs
    // one.
    EXPECT_EQ(capture->Count(LogLevel::Info), 3u);
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "[STOPWATCH ] No stopwatch with id none"));
}

}  // namespace
