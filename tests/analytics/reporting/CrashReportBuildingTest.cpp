/*
 * Follows a crash report from raw stack to finished data. Captured frames or lines of stack text
 * are converted to frame models, reporting plumbing is cut off the top, and the first frame left
 * names the culprit. The report builder combines that culprit with the exception's type, message,
 * stored data and nested causes. Configuration objects decide which frames are skipped, which
 * exceptions are ignored and how unhandled ones are grouped, and they are tested both with inline
 * JSON and with the shipped assets.
 */
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/reporting/StackCapture.h"
#include "analytics/reporting/config/SentryExceptionIgnoreConfigurationObject.h"
#include "analytics/reporting/config/SentryStackFrameSkipperConfigurationObject.h"
#include "analytics/reporting/config/SentryUnhandledExceptionGroupingConfigurationObject.h"
#include "analytics/reporting/internal/SentryPlatformLogExceptionData.h"
#include "analytics/reporting/internal/SentryStackFrameConverter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "foundation/text/ExceptionExtensions.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

namespace {

using Kelo::Reporting::CapturedFrame;
using Kelo::Reporting::StackCapture;
using Kelo::Reporting::Sentry::SentryExceptionIgnoreConfigurationObject;
using Kelo::Reporting::Sentry::SentryStackFrameSkipperConfigurationObject;
using Kelo::Reporting::Sentry::SentryUnhandledExceptionGroupingConfigurationObject;
using Kelo::Reporting::Sentry::Internal::SentryPlatformLogExceptionData;
using Kelo::Reporting::Sentry::Internal::SentryStackFrameConverter;
using Frame = Kelo::Reporting::Sentry::Models::SentryStackFrameModel;

// Taken from the converter instead of being spelled out, so the tests keep working when the
// placeholder's contents change.
Frame Placeholder() {
    return SentryStackFrameConverter::PlaceholderFrames().front();
}

TEST(StackLineParseTest, LinesOfStackTextBecomeFramesOrNothing) {
    struct Case {
        const char* name;
        std::string line;
        std::optional<Frame> expected;
    };
    // The parameter list is what makes a line a frame; without one the result is empty. The class
    // is the text before the last dot ahead of the function name, and only the last part of the
    // path is kept. A location counts only when its path has a slash, otherwise it stays glued to
    // the function and the line is 0. A line number too large for an int becomes 0, but the file
    // name survives.
    const std::vector<Case> cases = {
        {"full location",
         "  Solvane.Board.GameBoard.Populate(LevelData const&) (at /src/board/GameBoard.cpp:214)",
         Frame{"GameBoard.cpp", "Populate(LevelData const&)", "Solvane.Board.GameBoard", 214}},
        {"location without a folder stays in the function", "Game.Run() (at GameBoard.cpp:9)",
         Frame{"", "Run() (at GameBoard.cpp:9)", "Game", 0}},
        {"no location", "Flow.Director.Start(int, float)",
         Frame{"", "Start(int, float)", "Flow.Director", 0}},
        {"line number out of range reads as 0", "A.B.C() (at /x/y.cpp:99999999999)",
         Frame{"y.cpp", "C()", "A.B", 0}},
        {"free function", "main(int, char**) (at /src/app/main.cpp:12)",
         Frame{"main.cpp", "main(int, char**)", "", 12}},
        {"garbage", "this is not a frame", std::nullopt},
        {"no parameter list", "Flow.Director.Start", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SentryStackFrameConverter::PlatformParseStackFrameString(c.line), c.expected);
    }
}

TEST(StackLineParseTest, StackTextDropsReporterLinesAndFallsBackToThePlaceholder) {
    // Five lines of which two survive. The reporter's own line, the blank one and the garbage are
    // dropped, and the last line counts although no line break follows it. The first line ends in
    // a carriage return as well, as text from other platforms may.
    const std::string text =
        "Kelo.Reporting.Sentry.SentryReporter.ReportUnhandled(std::string const&) (at "
        "/r/SentryReporter.cpp:5)\r\n"
        "\n"
        "garbage line\n"
        "Flow.Game.Win() (at /f/Game.cpp:7)\n"
        "main(int, char**)";
    const auto frames = SentryStackFrameConverter::ParseStackTraceString(text);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (Frame{"Game.cpp", "Win()", "Flow.Game", 7}));
    EXPECT_EQ(frames[1].function, "main(int, char**)");

    // Whatever the reason nothing is left, the result holds exactly one placeholder, never an
    // empty list, so code that reads the first frame has one to read.
    for (const std::string empty :
         {"", "\n\r\n", "only garbage\n", "Kelo.Reporting.Sentry.Internal.X.Y() (at /a/b.cpp:1)"}) {
        SCOPED_TRACE(empty);
        EXPECT_EQ(SentryStackFrameConverter::ParseStackTraceString(empty),
                  std::vector<Frame>{Placeholder()});
    }
}

TEST(StackCaptureTest, DemangledNamesBecomeLinesThePatternsReadBack) {
    struct Case {
        const char* name;
        std::string demangled;
        std::string declaringClass;
        std::string function;
    };
    // The class part must not contain spaces or parentheses, or the line could not be split again.
    // They are removed or turned into square brackets, which is why the lambda's call operator
    // reads "operator[]". Return types, a trailing const and clone suffixes are cut off. A name
    // without a parameter list gets "()", because the line parser rejects a line that has none.
    const std::vector<Case> cases = {
        {"method", "Flow::GameDirector::Start(int, std::string const&) const", "Flow.GameDirector",
         "Start(int, std::string const&)"},
        {"anonymous namespace", "(anonymous namespace)::Helper(float)", "anonymous",
         "Helper(float)"},
        {"template with return type", "void engine::Event<int, float>::Raise<int&>(int&, float&)",
         "engine.Event<int,float>", "Raise<int&>(int&, float&)"},
        {"lambda in a method",
         "ErrorReporter::LeaveBreadcrumb(std::string "
         "const&)::{lambda(IErrorReporter&)#1}::operator()(IErrorReporter&) const",
         "ErrorReporter.LeaveBreadcrumb[std::stringconst&].{lambda[IErrorReporter&]#1}",
         "operator[](IErrorReporter&)"},
        {"optimised clone", "Flow::GameDirector::Start(int) [clone .constprop.0]",
         "Flow.GameDirector", "Start(int)"},
        {"clone of a clone", "Flow::GameDirector::Start(int) [clone .isra.0] [clone .cold]",
         "Flow.GameDirector", "Start(int)"},
        {"clone without a parameter list", "Flow::Tick [clone .cold]", "Flow", "Tick()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CapturedFrame frame = StackCapture::FromDemangled(c.demangled, "/src/x/File.cpp", 31);
        EXPECT_EQ(frame.declaringClass, c.declaringClass);
        EXPECT_EQ(frame.function, c.function);
        // The round trip is the real requirement: a frame written as a line and parsed again must
        // give the same class, function and line, with the path cut to its file name.
        const auto parsed =
            SentryStackFrameConverter::PlatformParseStackFrameString(StackCapture::LineOf(frame));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, (Frame{"File.cpp", c.function, c.declaringClass, 31}));
    }
}

// Named so that its frame is easy to find in a captured stack, and kept out
// of line so the optimised build has that frame too.
[[gnu::noinline]] std::vector<CapturedFrame> CaptureInsideANamedHelper() {
    return StackCapture::Current();
}

TEST(StackCaptureTest, TheCurrentStackHasFileAndLineOfThisTest) {
    const auto frames = CaptureInsideANamedHelper();
    ASSERT_FALSE(frames.empty());
    const auto converted = SentryStackFrameConverter::SentryStackFramesFromStackTrace(frames);
    ASSERT_FALSE(converted.empty());
    EXPECT_EQ(converted.front().function, "CaptureInsideANamedHelper()")
        << "the capture's own frames are not the culprit";
    EXPECT_EQ(converted.front().declaringClass, "anonymous");
    EXPECT_EQ(converted.front().filename, "CrashReportBuildingTest.cpp");
    // Only the sign is checked, since the exact number would change with each edit above the
    // helper.
    EXPECT_GT(converted.front().line, 0);
}

TEST(StackFrameConverterTest, PlumbingAtTheTopIsDroppedUntilTheFirstKeptFrame) {
    // The first three entries are plumbing and are dropped. Trimming stops for good at the game's
    // own frame, so the logging frame under it stays in the report.
    const std::vector<CapturedFrame> stack = {
        {"Kelo.Reporting.Sentry.SentryReporter", "LogHandledException(std::exception const&)",
         "/r/S.cpp", 1},
        {"ErrorReporter", "LogHandledException(std::exception const&)", "/f/E.cpp", 2},
        {"engine.Log", "Write(engine::LogLevel, std::string_view)", "/e/Log.cpp", 3},
        {"Flow.Game", "Win()", "/f/Game.cpp", 4},
        {"KeloLog", "Error(char const*)", "/f/K.cpp", 5},  // below the culprit: kept
    };
    const auto frames = SentryStackFrameConverter::SentryStackFramesFromStackTrace(stack);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (Frame{"Game.cpp", "Win()", "Flow.Game", 4}));
    EXPECT_EQ(frames[1].declaringClass, "KeloLog");

    // When plumbing is all there is, trimming leaves nothing and the placeholder takes its place.
    EXPECT_EQ(SentryStackFrameConverter::SentryStackFramesFromStackTrace(
                  std::vector<CapturedFrame>{stack[0], stack[1]}),
              std::vector<Frame>{Placeholder()});
    // An empty class or file name is replaced by "(unknown)", while the line stays 0.
    const CapturedFrame unknown{"", "f()", "", 0};
    EXPECT_EQ(Frame::FromManagedStackFrame(unknown), (Frame{"(unknown)", "f()", "(unknown)", 0}));
}

// Builds a handled report with fixed inputs. Leaving the fingerprint out lets the report choose
// one, from the exception if it stores one and otherwise from the default parts.
SentryPlatformLogExceptionData Build(const std::exception& exception,
                                     std::vector<CapturedFrame> stack,
                                     std::optional<std::vector<std::string>> fingerprint = {}) {
    SentryPlatformLogExceptionData::Inputs inputs;
    inputs.logger = "handled_vireo_exception";
    inputs.fingerprint = std::move(fingerprint);
    // A fixed time instead of the clock, so that the data values can be compared exactly.
    inputs.extraData = {{"kelo.reporting.sentry.exception_time", "2026-01-02T03:04:05Z"}};
    return SentryPlatformLogExceptionData::Handled(exception, stack, std::move(inputs));
}

const std::vector<CapturedFrame> GAME_STACK = {{"Flow.Game", "Win()", "/f/Game.cpp", 4},
                                               {"App", "main()", "/a/main.cpp", 9}};

TEST(CrashReportTest, DefaultFingerprintIsTypeCulpritAndMessage) {
    const engine::InvalidOperationException exception("moves left below zero");
    const auto report = Build(exception, GAME_STACK);
    EXPECT_EQ(report.culprit, "Win() in Flow.Game");
    EXPECT_EQ(report.culpritModule, "Flow.Game");
    EXPECT_EQ(report.fingerprint,
              (std::vector<std::string>{"InvalidOperationException", "Win() in Flow.Game",
                                        "moves left below zero"}));
    // The same failure must give the same fingerprint each time, otherwise its reports would not
    // be grouped together.
    EXPECT_EQ(Build(exception, GAME_STACK).fingerprint, report.fingerprint);
    const std::string model =
        R"({"type":"InvalidOperationException","message":"moves left below zero","module":"Flow.Game"})";
    // The custom delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    const std::string frame =
        R"j({"filename":"Game.cpp","function":"Win()","declaringClass":"Flow.Game","line":4})j";
    EXPECT_EQ(report.exceptionDataModel, std::vector<std::string>{model});
    EXPECT_EQ(report.stackFrameJson.front(), frame);

    const std::out_of_range standard("index 9");
    // The type name comes without its namespace, for standard exceptions as well.
    EXPECT_EQ(Build(standard, GAME_STACK).exceptionType, "out_of_range");
}

TEST(CrashReportTest, StoredFingerprintGroupsAndIsNotSentAsData) {
    engine::Exception exception("level failed");
    exception.With("LevelId", "world1-3");
    // A missing part is kept as an empty string and not dropped, so the later parts of a
    // fingerprint keep their positions.
    std::vector<std::optional<std::string>> stored = {"levels", std::nullopt};
    ExceptionExtensions::SetFingerprint(exception, stored);
    const auto report = Build(exception, GAME_STACK);
    EXPECT_EQ(report.fingerprint, (std::vector<std::string>{"levels", ""}));
    // The exception's own data comes before the extra inputs, and keys and values are parallel
    // lists. The stored fingerprint must not show up among them.
    EXPECT_EQ(report.dataKeys,
              (std::vector<std::string>{"LevelId", "kelo.reporting.sentry.exception_time"}));
    EXPECT_EQ(report.dataValues, (std::vector<std::string>{"world1-3", "2026-01-02T03:04:05Z"}));

    // A fingerprint handed in with the inputs wins over the one stored in the exception.
    EXPECT_EQ(Build(exception, GAME_STACK, std::vector<std::string>{"given"}).fingerprint,
              std::vector<std::string>{"given"});

    // A report built from no frames at all still names a culprit.
    SentryPlatformLogExceptionData::Inputs inputs;
    const auto empty = SentryPlatformLogExceptionData::ConfigureExceptionData(exception, inputs);
    EXPECT_EQ(empty.culprit, Placeholder().function + " in DummyStackFrame");
}

TEST(CrashReportTest, InnerExceptionsAreSentUpToFiveLevels) {
    struct Case {
        const char* name;
        int causes;
        int expectedLevels;
    };
    // The number of causes is the number of wraps around the root, so it equals the number of
    // exceptions inside the outermost one. Three fit under the limit of five; of seven, the two
    // innermost are left out.
    for (const Case c : {Case{"three", 3, 3}, Case{"seven", 7, 5}}) {
        SCOPED_TRACE(c.name);
        // Build a chain: outer "level N" wraps "level N-1" ... wraps the root.
        std::exception_ptr chain;
        try {
            throw engine::Exception("root").With("DimensionKey", "world");
        } catch (...) {
            chain = std::current_exception();
        }
        for (int level = 1; level <= c.causes; ++level) {
            try {
                try {
                    std::rethrow_exception(chain);
                } catch (...) {
                    // This has to run inside the catch block, because it nests the exception being
                    // handled at that moment. Outside one there would be nothing to nest.
                    std::throw_with_nested(std::runtime_error("cause " + std::to_string(level)));
                }
            } catch (...) {
                chain = std::current_exception();
            }
        }
        try {
            std::rethrow_exception(chain);
        } catch (const std::exception& outer) {
            const auto report = Build(outer, GAME_STACK);
            std::vector<std::string> innerKeys;
            for (std::size_t i = 0; i < report.dataKeys.size(); ++i) {
                // Searching backwards from position 0 is a test for the beginning of the key. It
                // leaves out the time entry and the prefixed data of inner exceptions.
                if (report.dataKeys[i].rfind("Inner Exception ", 0) == 0)
                    innerKeys.push_back(report.dataKeys[i] + "=" + report.dataValues[i]);
            }
            ASSERT_EQ(static_cast<int>(innerKeys.size()), c.expectedLevels);
            for (int level = 1; level <= c.expectedLevels; ++level) {
                // The outermost message belongs to the report itself, so inner level 1 is one wrap
                // further in. With three causes the levels read "cause 2", "cause 1" and "root";
                // with seven they run from "cause 6" to "cause 2" and never reach the root.
                const std::string message =
                    level < c.causes ? "cause " + std::to_string(c.causes - level) : "root";
                EXPECT_EQ(innerKeys[level - 1],
                          "Inner Exception " + std::to_string(level) + "=" + message);
            }
        }
    }
}

TEST(CrashReportTest, AnInnerExceptionsDataIsPrefixedWithItsLevel) {
    std::exception_ptr root;
    try {
        throw engine::Exception("root").With("DimensionKey", "world");
    } catch (...) {
        root = std::current_exception();
    }
    try {
        try {
            std::rethrow_exception(root);
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& outer) {
        const auto report = Build(outer, GAME_STACK);
        // Inner entries come last, each message ahead of its data. The level in the prefix keeps a
        // key apart from the same key on another exception in the chain.
        const std::vector<std::string> tail(report.dataKeys.end() - 2, report.dataKeys.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"Inner Exception 1", "inner_1_DimensionKey"}));
        EXPECT_EQ(report.dataValues.back(), "world");
    }
}

// Returned by value, so the stored fingerprint has to travel with the exception object.
engine::Exception WithFingerprint(std::vector<std::optional<std::string>> fingerprint) {
    engine::Exception exception("x");
    ExceptionExtensions::SetFingerprint(exception, fingerprint);
    return exception;
}

TEST(IgnoreConfigurationTest, AnEntryIgnoresFingerprintsThatBeginWithIt) {
    const auto config = SentryExceptionIgnoreConfigurationObject::FromJson(
        "ignore",
        nlohmann::ordered_json::parse(R"({"_fingerprintsToIgnore":[{"fingerprint":["A"]}]})"));
    struct Case {
        const char* name;
        std::optional<std::vector<std::optional<std::string>>> stored;
        bool submitted;
    };
    // Parts are compared from the front: the entry "A" covers "A" and "A, B" but not "B, A". An
    // exception without a fingerprint has nothing to compare and is submitted.
    const std::vector<Case> cases = {
        {"equal", std::vector<std::optional<std::string>>{"A"}, false},
        {"longer", std::vector<std::optional<std::string>>{"A", "B"}, false},
        {"other order", std::vector<std::optional<std::string>>{"B", "A"}, true},
        {"none stored", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Exception exception =
            c.stored ? WithFingerprint(*c.stored) : engine::Exception("plain");
        EXPECT_EQ(config.ShouldSubmitException(exception), c.submitted);
    }
    SentryExceptionIgnoreConfigurationObject everything;
    {
        engine::ScopedLogCapture capture;
        // One entry without parts is the beginning of every fingerprint and even covers exceptions
        // that have none. Setting it in code gives only a warning, whereas loading such an entry
        // from JSON is refused.
        everything.Configure({{}});
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "will match all exceptions"));
    }
    EXPECT_FALSE(everything.ShouldSubmitException(engine::Exception("plain")));
}

TEST(GroupingConfigurationTest, TheLastMatchingPartialNamesTheSubgroup) {
    const auto config = SentryUnhandledExceptionGroupingConfigurationObject::FromJson(
        nlohmann::ordered_json::parse(R"({"customExceptionGroupings":[{"exceptionTypeName":"Net",
          "subgroupingConfigurations":[{"partialExceptionMessageToMatch":"TimeOut","subgroupFingerprint":"timeout"},
                                       {"partialExceptionMessageToMatch":"time","subgroupFingerprint":"time"},
                                       {"partialExceptionMessageToMatch":"refused","subgroupFingerprint":"refused"}]}]})"));
    struct Case {
        const char* name;
        std::string type, message;
        std::optional<std::vector<std::string>> expected;
    };
    // Matching ignores case, so "Request Timeout" contains both "TimeOut" and "time", and the
    // later entry wins. The order in the asset therefore matters: a broad text placed after a
    // narrow one hides it. A listed type without a matching text gets the fallback subgroup, but
    // an unlisted type gets no custom fingerprint at all.
    const std::vector<Case> cases = {
        {"last match wins", "Net", "Request Timeout", std::vector<std::string>{"Net", "time"}},
        {"one match", "Net", "connection refused", std::vector<std::string>{"Net", "refused"}},
        {"no match", "Net", "reset by peer",
         std::vector<std::string>{"Net", "fallback_custom_unhandled_exception_subgroup"}},
        {"unknown type", "Disk", "time", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(config.GetCustomFingerprintForExceptionWithMessage(c.type, c.message),
                  c.expected);
    }
}

TEST(ReportingAssetsTest, BrokenAssetsAreRefusedWhenTheyLoad) {
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* reason;
    };
    // Each asset is valid JSON with one broken rule, so the refusal comes from the configuration's
    // own checks. Entries are counted from 0, which makes the second one "entry 1" in the message.
    const std::vector<Case> cases = {
        {"empty ignore entry",
         [] {
             SentryExceptionIgnoreConfigurationObject::FromJson(
                 "SentryHandledExceptionIgnoreConfigurationObject",
                 nlohmann::ordered_json::parse(
                     R"({"_fingerprintsToIgnore":[{"fingerprint":["A"]},{"fingerprint":[]}]})"));
         },
         "SentryHandledExceptionIgnoreConfigurationObject: entry 1 has an empty fingerprint"},
        {"duplicate grouping type",
         [] {
             SentryUnhandledExceptionGroupingConfigurationObject::FromJson(nlohmann::ordered_json::parse(
                 R"({"customExceptionGroupings":[{"exceptionTypeName":"A"},{"exceptionTypeName":"A"}]})"));
         },
         "the type \"A\" is listed twice"},
        {"skip entry without class",
         [] {
             SentryStackFrameSkipperConfigurationObject::FromJson(nlohmann::ordered_json::parse(
                 R"({"_classesToSkipInStacktrace":[{"_classMethods":[]}]})"));
         },
         "an entry has no _className"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        solvane::testing::ExpectThrows<engine::ResourceException>(c.load, c.reason);
    }
}

TEST(ReportingAssetsTest, ShippedAssetsLoad) {
    ASSERT_TRUE(SentryUnhandledExceptionGroupingConfigurationObject::Load());
    for (const char* name : {"SentryHandledExceptionIgnoreConfigurationObject",
                             "SentryUnhandledExceptionIgnoreConfigurationObject"}) {
        SCOPED_TRACE(name);
        const auto config = SentryExceptionIgnoreConfigurationObject::Load(name);
        ASSERT_TRUE(config);
        // An empty list would load without complaint and ignore nothing, so loading alone would
        // prove little.
        EXPECT_FALSE(config->FingerprintsToIgnore().empty());
    }
    const auto skipper = SentryStackFrameSkipperConfigurationObject::Load();
    ASSERT_TRUE(skipper);
    EXPECT_TRUE(skipper->MatchesClassAndMethod("ErrorReporter",
                                               "LogHandledException(std::exception const&)"));
    // The function text carries template arguments that differ from call to call, so the skip
    // entry has to match without spelling them out.
    EXPECT_TRUE(
        skipper->MatchesClassAndMethod("KeloLog", "Error<char[4], char[5]>(char const (&) [4])"));
    // The other direction matters as much: a game frame that matched would be cut from the top of
    // the stack, and the report would blame its caller.
    EXPECT_FALSE(skipper->MatchesClassAndMethod("Flow.Game", "Win()"));
}

}  // namespace
