/*
 * Checks how ErrorReporter passes exception reports, breadcrumbs and user details to the
 * registered reporters, what it logs when there are none, and how exceptions caught by the engine
 * reach it. RecordingReporter turns the calls it receives into journal lines, so their order and
 * arguments can be compared as text, while a log capture shows what the registry writes itself.
 * Registration outlives a single test, so both fixtures reset it before and after. The later tests
 * throw inside a component's Update and check that the frame carries on.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ExceptionData.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/json/MalformedJsonException.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/IErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace reporting_test {

using engine::ExceptionData;
using engine::LogLevel;
using Journal = std::vector<std::string>;

// The quotes keep an empty value, shown as '', apart from a missing one, shown as none.
std::string Text(const std::optional<std::string>& value) {
    return value ? "'" + *value + "'" : "none";
}

// The opening bracket already counts as one character, so a comma is added once something follows
// it: "type", "", "x" gives [type,,x], with the empty entry still visible.
std::string Text(const ErrorReporter::Fingerprint& fingerprint) {
    std::string text = "[";
    for (const auto& entry : fingerprint)
        text += (text.size() > 1 ? "," : "") + entry;
    return text + "]";
}

// Gives one " key=value" piece for each entry, or an empty text when the exception has no data.
// The values are dumped as JSON, so strings appear in quotes and numbers do not: LevelId=12
// World="forest". The leading space lets the result follow a message directly.
std::string DataText(const std::exception& e) {
    std::string text;
    if (const ExceptionData* data = ExceptionData::Of(e)) {
        for (const auto& [key, value] : *data)
            text += " " + key + "=" + value.dump();
    }
    return text;
}

// Writes every call it gets into a shared journal, prefixed by its name.
class RecordingReporter : public IErrorReporter {
public:
    RecordingReporter(std::string name, Journal* journal)
        : _name(std::move(name)), _journal(journal) {}

    // This overload also writes the data entries. The other three write the level or fingerprint
    // instead, so their journal lines do not show the data.
    void LogHandledException(const std::exception& e) override {
        Note("exception " + std::string(e.what()) + DataText(e));
    }
    void LogHandledException(const std::exception& e,
                             const ErrorReporter::Fingerprint& fingerprint) override {
        Note("exception " + std::string(e.what()) + " " + Text(fingerprint));
    }
    void LogHandledException(const std::exception& e,
                             ErrorReporter::EventSeverityLevel level) override {
        // The level is written as its number, so the expected texts also pin the enum values:
        // Error is 1 and Info is 3.
        Note("exception " + std::string(e.what()) + " level " +
             std::to_string(static_cast<int>(level)));
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel level,
                             const ErrorReporter::Fingerprint& fingerprint) override {
        Note("exception " + std::string(e.what()) + " level " +
             std::to_string(static_cast<int>(level)) + " " + Text(fingerprint));
    }
    void SetMaxBreadcrumbs(int maxBreadcrumbs) override {
        Note("max breadcrumbs " + std::to_string(maxBreadcrumbs));
    }
    void LeaveBreadcrumb(const std::string& breadcrumb) override {
        Note("breadcrumb " + breadcrumb);
    }
    // Data that the caller did not pass is dumped as null, which shows the default in the journal.
    void LeaveBreadcrumb(const std::string& category, const std::string& breadcrumb,
                         ErrorReporter::BreadcrumbSeverityLevel severity,
                         ErrorReporter::BreadcrumbType type,
                         const ErrorReporter::BreadcrumbData& data) override {
        Note("breadcrumb " + category + "/" + breadcrumb + " severity " +
             std::to_string(static_cast<int>(severity)) + " type " +
             std::to_string(static_cast<int>(type)) + " data " + data.dump());
    }
    void SetUser(const std::string& id, const std::optional<std::string>& email,
                 const std::optional<std::string>& username,
                 const std::optional<ErrorReporter::UserExtras>& extras) override {
        // Extras that are present but empty give "0 extras", which differs from "none" for extras
        // not passed at all.
        Note("user " + id + " " + Text(email) + " " + Text(username) + " " +
             (extras ? std::to_string(extras->size()) + " extras" : "none"));
    }

private:
    void Note(const std::string& entry) { _journal->push_back(_name + ": " + entry); }

    std::string _name;
    // Borrowed from the fixture, so the journal must outlive any use of the reporter.
    Journal* _journal;
};

// The registry accepts one reporter per class, so two that are registered together need classes of
// their own, even though they differ only in name.
class AlphaReporter final : public RecordingReporter {
public:
    explicit AlphaReporter(Journal* journal) : RecordingReporter("alpha", journal) {}
};

class BetaReporter final : public RecordingReporter {
public:
    explicit BetaReporter(Journal* journal) : RecordingReporter("beta", journal) {}
};

// Fails on every exception report.
class FailingReporter final : public RecordingReporter {
public:
    explicit FailingReporter(Journal* journal) : RecordingReporter("failing", journal) {}
    // Only the overload that takes a bare exception throws. Breadcrumbs still reach the base class
    // and the journal, which lets a test show that the reporter stays registered after failing.
    void LogHandledException(const std::exception&) override {
        throw std::runtime_error("reporter is broken");
    }
};

class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override { ErrorReporter::ResetForTesting(); }
    // The reset runs while the journal still exists. A reporter left registered after that would
    // write through a dangling pointer in a later test.
    void TearDown() override { ErrorReporter::ResetForTesting(); }

    engine::ScopedLogCapture capture;
    Journal journal;
};

TEST_F(ErrorReporterTest, WithoutReporterABreadcrumbGoesToTheDummyAndReturns) {
    ErrorReporter::LeaveBreadcrumb("Loaded level 3");

    // The exact count matters: one warning from the registry, one reminder from the dummy and the
    // breadcrumb itself, in that order.
    ASSERT_EQ(capture->lines.size(), 3u);
    EXPECT_EQ(capture->lines[0].level, LogLevel::Warning);
    EXPECT_EQ(capture->lines[0].message, "No Error Reporters set up, Using Dummy for logging.");
    EXPECT_EQ(capture->lines[1].level, LogLevel::Warning);
    EXPECT_EQ(capture->lines[1].message, "Hey, you should set up an Error Reporter");
    EXPECT_EQ(capture->lines[2].level, LogLevel::Info);
    EXPECT_EQ(capture->lines[2].message, "[BREADCRUMB] Loaded level 3");
}

TEST_F(ErrorReporterTest, DummyRemindsOnEveryOperationAndWritesOnlyBreadcrumbAndUserTexts) {
    const engine::InvalidOperationException error("made, not thrown");
    struct Case {
        std::function<void()> report;
        std::string infoLine;  // empty: the reminder only
    };
    // Together the cases cover the four exception overloads, the breadcrumb limit, a detailed
    // breadcrumb and the user calls. Missing user details leave their places empty, while extras
    // are listed as pairs: { { a, 1 }, { b, 2 } }.
    const Case cases[] = {
        {[&] { ErrorReporter::LogHandledException(error); }, ""},
        {[&] { ErrorReporter::LogHandledException(error, {"a"}); }, ""},
        {[&] {
             ErrorReporter::LogHandledException(error, ErrorReporter::EventSeverityLevel::Fatal);
         },
         ""},
        {[&] {
             ErrorReporter::LogHandledException(error, ErrorReporter::EventSeverityLevel::Debug,
                                                {"a"});
         },
         ""},
        {[] { ErrorReporter::SetMaxBreadcrumbs(50); }, ""},
        {[] {
             ErrorReporter::LeaveBreadcrumb("Prefs", "stored text",
                                            ErrorReporter::BreadcrumbSeverityLevel::Error,
                                            ErrorReporter::BreadcrumbType::User, {{"key", 1}});
         },
         "[BREADCRUMB] stored text"},
        {[] { ErrorReporter::SetUser("p-1"); }, "[USER] p-1, Email: , Usermane: , Extras: "},
        {[] {
             ErrorReporter::SetUser("p-2", "a@b.c", "Kim",
                                    ErrorReporter::UserExtras{{"a", "1"}, {"b", "2"}});
         },
         "[USER] p-2, Email: a@b.c, Usermane: Kim, Extras: { { a, 1 }, { b, 2 } }"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty capture, so the reminder must be logged again for each
        // operation and cannot be left over from an earlier one.
        capture->Clear();
        c.report();
        // Stops the test before index 1 is read if fewer than two lines were logged.
        ASSERT_GE(capture->lines.size(), 2u);
        EXPECT_EQ(capture->lines[1].message, "Hey, you should set up an Error Reporter");
        EXPECT_EQ(capture->Count(LogLevel::Info), c.infoLine.empty() ? 0u : 1u);
        if (!c.infoLine.empty()) {
            EXPECT_TRUE(capture->Contains(LogLevel::Info, c.infoLine)) << c.infoLine;
        }
    }
}

TEST_F(ErrorReporterTest, EveryReportReachesEachReporterInRegistrationOrderUnchanged) {
    // Beta goes first, so the expected order cannot be mistaken for an alphabetical one.
    ErrorReporter::AddCurrentReporter(std::make_shared<BetaReporter>(&journal));
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    capture->Clear();
    const engine::ArgumentException error("Unknown custom dimension key");
    struct Case {
        std::function<void()> report;
        std::string entry;
    };
    // The expected entries also fix the defaults: a breadcrumb given just a category and a text
    // arrives with severity 3, type 0 and null data. An empty fingerprint entry is passed on, not
    // dropped.
    const Case cases[] = {
        {[&] { ErrorReporter::LogHandledException(error); },
         "exception Unknown custom dimension key"},
        {[&] {
             ErrorReporter::LogHandledException(error, {"type", "", "x"});
         },
         "exception Unknown custom dimension key [type,,x]"},
        {[&] {
             ErrorReporter::LogHandledException(error, ErrorReporter::EventSeverityLevel::Error);
         },
         "exception Unknown custom dimension key level 1"},
        {[&] {
             ErrorReporter::LogHandledException(error, ErrorReporter::EventSeverityLevel::Info,
                                                {"f"});
         },
         "exception Unknown custom dimension key level 3 [f]"},
        {[] { ErrorReporter::SetMaxBreadcrumbs(100); }, "max breadcrumbs 100"},
        {[] { ErrorReporter::LeaveBreadcrumb("plain"); }, "breadcrumb plain"},
        {[] { ErrorReporter::LeaveBreadcrumb("Net", "GET /players"); },
         "breadcrumb Net/GET /players severity 3 type 0 data null"},
        {[] {
             ErrorReporter::LeaveBreadcrumb(
                 "Net", "GET", ErrorReporter::BreadcrumbSeverityLevel::Critical,
                 ErrorReporter::BreadcrumbType::HTTP, {{"status", 500}, {"url", "/p"}});
         },
         R"(breadcrumb Net/GET severity 0 type 1 data {"status":500,"url":"/p"})"},
        {[] { ErrorReporter::SetUser("id-1"); }, "user id-1 none none none"},
        {[] { ErrorReporter::SetUser("id-2", "e@x", std::nullopt, ErrorReporter::UserExtras{}); },
         "user id-2 'e@x' none 0 extras"},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.report();
        // Comparing the whole journal also catches a call made twice or passed to a different
        // overload.
        EXPECT_EQ(journal, (Journal{"beta: " + c.entry, "alpha: " + c.entry}));
    }
    // A part of the message is enough, as Contains matches inside a line.
    EXPECT_FALSE(capture->Contains(LogLevel::Warning, "No Error Reporters"));
}

TEST_F(ErrorReporterTest, AReporterClassRegistersOnce) {
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    // This is a second object of the same class, so the duplicate is recognised by class and not
    // by pointer. It is refused with a warning, not an exception.
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    ErrorReporter::AddCurrentReporter(std::make_shared<BetaReporter>(&journal));

    EXPECT_EQ(ErrorReporter::CurrentReporters().size(), 2u);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->Contains(
        LogLevel::Warning,
        "Trying to add a duplicated reporter of type reporting_test.AlphaReporter."));
    // The total counts the reporter just added: 1 for alpha and 2 for beta, with the refused
    // duplicate not counted between them.
    EXPECT_TRUE(capture->Contains(
        LogLevel::Info,
        "Added new error reporter reporting_test.AlphaReporter, Total Number of Reporters 1"));
    EXPECT_TRUE(capture->Contains(
        LogLevel::Info,
        "Added new error reporter reporting_test.BetaReporter, Total Number of Reporters 2"));
    ErrorReporter::LeaveBreadcrumb("once");
    EXPECT_EQ(journal, (Journal{"alpha: breadcrumb once", "beta: breadcrumb once"}));
}

TEST_F(ErrorReporterTest, ANullReporterIsRefused) {
    // The null is refused before it is stored. The breadcrumb that follows still goes to the
    // dummy, which shows that the registry is empty.
    EXPECT_THROW(ErrorReporter::AddCurrentReporter(nullptr), engine::ArgumentNullException);
    ErrorReporter::LeaveBreadcrumb("after");
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "[BREADCRUMB] after"));
}

TEST_F(ErrorReporterTest, AFailingReporterStopsThatReportAndReachesTheCaller) {
    ErrorReporter::AddCurrentReporter(std::make_shared<FailingReporter>(&journal));
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    // The failing reporter is registered first, so its exception leaves the call before
    // AlphaReporter is reached and the journal stays empty. A direct call gets no protection from
    // a broken reporter, unlike a report made by the engine's guard below.
    EXPECT_THROW(ErrorReporter::LogHandledException(std::runtime_error("x")), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    ErrorReporter::LeaveBreadcrumb("still fine");
    EXPECT_EQ(journal, (Journal{"failing: breadcrumb still fine", "alpha: breadcrumb still fine"}));
}

TEST_F(ErrorReporterTest, HandledExceptionsCarryTheirDataEntriesAndDynamicType) {
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    engine::InvalidOperationException error(
        "More goals in level than MAX_GOALS, not reporting all goals");
    // With returns the exception, so calls can be chained, and the entries keep the order in which
    // they were set.
    error.With("LevelId", 12).With("World", "forest");
    ErrorReporter::LogHandledException(error);
    // The text given as the second argument turns up as a "json" entry. Its inner quotes are
    // escaped in the expected line because DataText dumps the value as JSON.
    ErrorReporter::LogHandledException(
        MalformedJsonException("Json Object has failed validation", "{\"x\":1}"));

    EXPECT_EQ(
        journal,
        (Journal{"alpha: exception More goals in level than MAX_GOALS, not reporting all "
                 "goals LevelId=12 World=\"forest\"",
                 "alpha: exception Json Object has failed validation json=\"{\\\"x\\\":1}\""}));
    EXPECT_STREQ(error.TypeName(), "InvalidOperationException");
}

TEST_F(ErrorReporterTest, StoredTextInBreadcrumbsIsCutToWholeCharacters) {
    const std::string shortText = "{\"_value\":3";
    EXPECT_EQ(ErrorReporter::StoredTextForBreadcrumb(shortText), shortText);
    // The limit is 200 characters, and nothing is added to mark the cut.
    EXPECT_EQ(ErrorReporter::StoredTextForBreadcrumb(std::string(250, 'a')), std::string(200, 'a'));

    // "é" takes two bytes: the cut counts characters and never splits one.
    const std::string accents = std::string(199, 'a') + "\xC3\xA9" + "xyz";
    // 199 letters and one accented letter make 200 characters but 201 bytes. A cut at 200 bytes
    // would have split the last one.
    EXPECT_EQ(ErrorReporter::StoredTextForBreadcrumb(accents), std::string(199, 'a') + "\xC3\xA9");
    std::string manyAccents;
    for (int i = 0; i < 210; ++i)
        manyAccents += "\xC3\xA9";
    // The 210 accented letters take 420 bytes; keeping 200 of them leaves 400 bytes.
    EXPECT_EQ(ErrorReporter::StoredTextForBreadcrumb(manyAccents), manyAccents.substr(0, 400));
}

TEST(ExceptionDataTest, EntriesKeepTheirFirstPlaceWhenReplaced) {
    engine::ArgumentException error("bad", "key");
    EXPECT_EQ(ExceptionData::Of(error), nullptr) << "no data until some is set";
    // Setting "a" again changes its value in place, so a=3 still comes before b.
    error.With("a", 1).With("b", "two").With("a", 3);
    ASSERT_NE(ExceptionData::Of(error), nullptr);
    EXPECT_EQ(DataText(error), " a=3 b=\"two\"");
    // Removing the entry through one object must be visible through the other. Throwing an
    // exception copies or moves it, and shared data keeps the entries available to the handler.
    engine::ArgumentException copy = error;
    EXPECT_TRUE(error.Data().Remove("a"));
    EXPECT_EQ(copy.Data().Find("a"), nullptr) << "copies share their data, as a thrown copy must";
    // Reading a missing key with At throws, while Find returns null, so callers can choose how to
    // treat a missing entry.
    EXPECT_THROW(error.Data().At("a"), engine::KeyNotFoundException);

    const std::runtime_error plain("plain");
    EXPECT_EQ(ExceptionData::Of(plain), nullptr);
}

// Exceptions that the engine's guard catches reach the reporters as handled.
class EngineExceptionReportTest : public solvane::testing::EngineFixture {
protected:
    // The engine is set up before the registry is reset, and TearDown goes the other way round:
    // the registry is cleared while the engine fixture is still up.
    void SetUp() override {
        EngineFixture::SetUp();
        ErrorReporter::ResetForTesting();
    }
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    Journal journal;
};

class ThrowingUpdate : public engine::Behaviour {
protected:
    // The exception is built and given data before it is thrown, so the guard receives both the
    // message and the Frame entry.
    void Update() override {
        engine::InvalidOperationException error("update failed");
        error.With("Frame", 1);
        throw error;
    }
};

class CountingUpdate : public engine::Behaviour {
public:
    // Lets a test see whether later components still ran in a frame where another one threw.
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST_F(EngineExceptionReportTest, AnExceptionCaughtByTheGuardIsReportedWithItsData) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Update: update failed");
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    engine::GameObject::Create("thrower")->AddComponent<ThrowingUpdate>();
    Step();
    // The log line carries the "Update: " prefix, but the reporter gets the exception itself, so
    // its message comes without the prefix and with the Frame entry.
    EXPECT_EQ(journal, (Journal{"alpha: exception update failed Frame=1"}));
}

TEST_F(EngineExceptionReportTest, WithoutReporterTheGuardAddsNoDummyLines) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Update: update failed");
    engine::ScopedLogCapture capture;
    engine::GameObject::Create("thrower")->AddComponent<ThrowingUpdate>();
    ErrorReporter::SetMaxBreadcrumbs(10);  // the registry is in use
    // The call above makes the dummy log its reminder. Clearing here leaves only what the frame
    // itself logs, so the counts below are not mixed up with it.
    capture->Clear();
    Step();
    EXPECT_EQ(capture->Count(LogLevel::Exception), 1u);
    // A direct report without reporters logs the dummy's warnings. The guard's report must not, or
    // a failing component would add them to the log on top of its own exception.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 0u);
}

TEST_F(EngineExceptionReportTest, AReporterFailingOnAnEngineExceptionDoesNotStopTheFrame) {
    solvane::testing::ExpectLog expected1(
        engine::LogLevel::Error,
        "An error reporter failed to report an exception: reporter is broken");
    solvane::testing::ExpectLog expected2(engine::LogLevel::Exception, "Update: update failed");
    engine::ScopedLogCapture capture;
    // The failing reporter comes first on purpose: AlphaReporter must still get the report, where
    // a direct call would have stopped at the failure.
    ErrorReporter::AddCurrentReporter(std::make_shared<FailingReporter>(&journal));
    ErrorReporter::AddCurrentReporter(std::make_shared<AlphaReporter>(&journal));
    engine::GameObject::Create("thrower")->AddComponent<ThrowingUpdate>();
    auto* counter = engine::GameObject::Create("counter")->AddComponent<CountingUpdate>();
    Step();
    // The counter was created after the component that throws, and its single update shows that
    // the frame went on past the exception.
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(journal, (Journal{"alpha: exception update failed Frame=1"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "reporter is broken"));
}

// A reporter that itself logs an exception must not be handed it again.
class EchoingReporter final : public RecordingReporter {
public:
    explicit EchoingReporter(Journal* journal) : RecordingReporter("echo", journal) {}
    // The call is journalled before the echo is logged. If that logged exception were reported
    // back here, it would be journalled and logged again without end.
    void LogHandledException(const std::exception& e) override {
        RecordingReporter::LogHandledException(e);
        engine::Log::Exception(std::runtime_error("echo of " + std::string(e.what())));
    }
};

TEST_F(EngineExceptionReportTest, AReporterLoggingAnExceptionIsNotReportedInALoop) {
    solvane::testing::ExpectLog expected1(engine::LogLevel::Exception, "echo of first");
    solvane::testing::ExpectLog expected2(engine::LogLevel::Exception, "Test: first");
    ErrorReporter::AddCurrentReporter(std::make_shared<EchoingReporter>(&journal));
    engine::Log::Exception(std::runtime_error("first"), "Test");
    // Both exceptions appear in the log, but the journal holds just the first: the one logged from
    // inside the reporter is not handed back to it.
    EXPECT_EQ(journal, (Journal{"echo: exception first"}));
}

}  // namespace reporting_test
