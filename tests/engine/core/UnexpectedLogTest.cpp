/*
 * Checks that an error or exception log line fails a test unless a declaration in scope covers it,
 * and that a declared line which does not come fails as well. The first test runs each row's
 * lambda under a fake gtest reporter that collects the failures, then compares them with the row.
 * The second nests two declarations and checks which of them counts each line.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::Log;
using engine::LogLevel;
using solvane::testing::ExpectLog;

// Every test program runs under the listener (tests/support/TestMain.cpp): here
// its verdicts are caught instead of failing this test, one row per case, and
// compared with the failure each row should give ("" for none).
TEST(UnexpectedLogTest, UndeclaredErrorsFailAndDeclaredOnesMustCome) {
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* failure;
    };
    const Case cases[] = {
        {"an undeclared error fails", [] { Log::Error("disk on fire"); },
         "unexpected [Error] log line: disk on fire"},
        {"an undeclared exception fails",
         [] { Log::Exception(std::runtime_error("bad cast"), "Update"); },
         "unexpected [Exception] log line: Update: bad cast"},
        {"warnings and info pass",
         [] {
             Log::Warning("low battery");
             Log::Info("level loaded");
         },
         ""},
        {"a declared error passes, as often as it comes",
         [] {
             ExpectLog expected(LogLevel::Error, "on fire");
             Log::Error("disk on fire");
             Log::Error("disk still on fire");
         },
         ""},
        {"a declaration covers its level only",
         [] {
             ExpectLog expected(LogLevel::Error, "on fire");
             Log::Error("disk on fire");
             // Its text matches the declaration above, so only the level keeps it from being
             // accepted.
             Log::Exception(std::runtime_error("on fire"));
         },
         "unexpected [Exception] log line: on fire"},
        {"a declaration ends with its scope",
         [] {
             {
                 ExpectLog expected(LogLevel::Error, "on fire");
                 Log::Error("on fire");
             }
             Log::Error("on fire again");
         },
         "unexpected [Error] log line: on fire again"},
        {"a declared line that never comes fails",
         [] { ExpectLog expected(LogLevel::Error, "on fire"); },
         "expected a [Error] log line containing \"on fire\"; none came"},
        {"a line that may come need not",
         [] { ExpectLog expected(LogLevel::Error, "on fire", ExpectLog::Need::MayCome); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            // The whole lambda must run while the reporter is in place: a missing line can only be
            // known when the declaration is destroyed, at the lambda's end.
            c.run();
        }
        const std::string failure = c.failure;
        if (failure.empty()) {
            // The streamed message is evaluated only when the check fails, and then result 0
            // exists.
            EXPECT_EQ(results.size(), 0) << results.GetTestPartResult(0).message();
            continue;
        }
        ASSERT_EQ(results.size(), 1);
        EXPECT_TRUE(results.GetTestPartResult(0).nonfatally_failed());
        // Searched for as a part, because gtest appends the SCOPED_TRACE text to the message.
        EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find(failure),
                  std::string::npos)
            << results.GetTestPartResult(0).message();
    }
}

TEST(UnexpectedLogTest, ADeclarationCountsTheLinesItAccepted) {
    ExpectLog outer(LogLevel::Error, "fire");
    {
        // The innermost declaration that matches takes the line.
        ExpectLog inner(LogLevel::Error, "on fire");
        Log::Error("disk on fire");
        EXPECT_EQ(inner.Count(), 1);
    }
    Log::Error("fire drill");
    // One, not two: "disk on fire" contains "fire" too, but the inner declaration took that line
    // alone.
    EXPECT_EQ(outer.Count(), 1);
}

}  // namespace
