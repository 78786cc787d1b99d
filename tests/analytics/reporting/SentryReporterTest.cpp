/*
 * Drives the crash reporter through the ErrorReporter facade and the engine log, then reads back
 * the JSON it produces. A report goes from an exception or error line to a file in a store under
 * the test's data folder and, when an endpoint is given, on to a fake HTTP service. An accepted
 * report leaves the store and a refused one stays for a later send. The facade and the reporter
 * keep static state that the fixture resets around the tests, and the sending tests have to poll
 * the HTTP client themselves. The last fixture checks how the endpoint is chosen from the
 * environment or a settings file.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/reporting/LifecycleBreadcrumbRecorder.h"
#include "analytics/reporting/SentryReporter.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/text/ExceptionExtensions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/FakeReportingService.h"

namespace {

using Kelo::Reporting::CrashReportSettings;
using Kelo::Reporting::Sentry::LifecycleBreadcrumbRecorder;
using Kelo::Reporting::Sentry::SentryReporter;
using json = nlohmann::ordered_json;

class SentryReporterTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both resets clear static state, so a reporter, user or breadcrumb from an earlier test
        // cannot show up in this one's reports.
        SentryReporter::ResetForTesting();
        ErrorReporter::ResetForTesting();
    }

    // The facade lets go of the reporter first, so the reset that follows drops the fixture's own
    // hold on it. The HTTP client was built on the fixture's app and talks to the fake service, so
    // it goes before both of them.
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        reporter.reset();
        http.reset();
        service.reset();
        EngineFixture::TearDown();
    }

    // A registered reporter storing under the test's data folder, sending to
    // `endpoint` when given.
    SentryReporter& Make(std::optional<std::string> endpoint = std::nullopt) {
        CrashReportSettings settings;
        // The settings are filled in by hand and not read through ForDataFolder, so an endpoint
        // variable in the developer's environment has no effect here.
        settings.storeFolder = dataDir / "crash-reports";
        settings.endpoint = std::move(endpoint);
        reporter = std::make_shared<SentryReporter>(settings);
        // The facade and the fixture share ownership. The returned reference holds until TearDown
        // or another call of this method replaces the reporter.
        ErrorReporter::AddCurrentReporter(reporter);
        return *reporter;
    }

    // Bodies come in the store's order, oldest first, so front() is the first report and back()
    // the latest. The result is a fresh copy, and a caller that wants one body out of it has to
    // copy that body or keep the vector.
    std::vector<json> Stored() {
        std::vector<json> bodies;
        for (const auto& file : reporter->Store().Pending())
            bodies.push_back(json::parse(*reporter->Store().Read(file)));
        return bodies;
    }

    // The body must have a breadcrumbs array: operator[] on a const json does not add a missing
    // key, and reading one is undefined.
    static std::vector<std::string> Messages(const json& body) {
        std::vector<std::string> messages;
        for (const auto& crumb : body["breadcrumbs"])
            messages.push_back(crumb["message"].get<std::string>());
        return messages;
    }

    std::shared_ptr<SentryReporter> reporter;
    std::unique_ptr<solvane::testing::FakeReportingService> service;
    std::unique_ptr<engine::HttpClient> http;
};

// A named function gives the reports a culprit that is known in advance. Its name and message are
// spelled out in the expected culprits and fingerprints below, so a change here has to be made
// there too.
void ReportFromGameCode() {
    engine::InvalidOperationException failure("Can't use a move when you have none left");
    failure.With("LevelId", "world1-3");
    ErrorReporter::LogHandledException(failure);
}

TEST_F(SentryReporterTest, AHandledExceptionIsStoredWithItsCulpritAndBreadcrumbs) {
    Make();
    ErrorReporter::SetUser("player-7");
    ErrorReporter::LeaveBreadcrumb("Game Initialized: 3");
    ReportFromGameCode();

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    const json& body = stored[0];
    EXPECT_EQ(body["logger"], "handled_vireo_exception");
    EXPECT_EQ(body["level"], "Warning");
    EXPECT_EQ(body["message"], "Can't use a move when you have none left");
    EXPECT_EQ(body["culprit"], "ReportFromGameCode() in anonymous")
        << "the facade's and the reporter's frames are skipped";
    EXPECT_EQ(body["frames"][0]["filename"], "SentryReporterTest.cpp");
    // Without a custom fingerprint the parts are the exception's type, the culprit and the
    // message, in that order.
    EXPECT_EQ(body["fingerprint"],
              json::array({"InvalidOperationException", "ReportFromGameCode() in anonymous",
                           "Can't use a move when you have none left"}));
    EXPECT_EQ(body["data"]["LevelId"], "world1-3");
    EXPECT_TRUE(body["data"].contains("kelo.reporting.sentry.exception_time"));
    EXPECT_EQ(Messages(body), std::vector<std::string>{"Game Initialized: 3"});
    // The name and address were not given and are stored as empty strings, not left out. Ordered
    // JSON compares the order of keys as well, so this also fixes the order of the fields.
    EXPECT_EQ(body["user"],
              json::parse(R"({"id":"player-7","username":"","email":"","extras":{}})"));

    // Every report leaves a breadcrumb of its own, seen by the next report.
    ReportFromGameCode();
    // Copied out of the temporary vector, so that the reference to its last breadcrumb on the next
    // line stays valid.
    const json second = Stored().back();
    const json& crumb = second["breadcrumbs"].back();
    EXPECT_EQ(crumb["category"], "Warning");
    EXPECT_EQ(crumb["message"], "InvalidOperationException");
    EXPECT_EQ(crumb["data"], json::parse(R"({"message":"Can't use a move when you have none left",
                                             "culprit":"ReportFromGameCode() in anonymous"})"));
}

TEST_F(SentryReporterTest, ReportFilesAreOwnerOnlyAndBounded) {
    Make();
    reporter->Store();
    // A store of its own with room for 3. Adding n = 0 to 4 pushes out 0 and 1, so 2, 3 and 4
    // remain and the front is 2.
    Kelo::Reporting::CrashReportStore small(dataDir / "small", 3);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(small.Add("{\"n\":" + std::to_string(i) + "}"));
    const auto pending = small.Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(*small.Read(pending.front()), "{\"n\":2}") << "the oldest are dropped";
    struct stat info {};
    ASSERT_EQ(::stat(pending.front().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dataDir / "small").c_str(), &info), 0);
    // The folder needs the execute bit as well, since without it the owner could not reach the
    // files inside.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SentryReporterTest, EngineErrorLinesBecomeUnhandledReports) {
    Make();
    // fingerprintStart has two forms: a plain string is compared with the first part of the
    // fingerprint only, an array with the whole of it.
    struct Case {
        const char* name;
        std::string line;
        std::string type;
        std::string message;
        json fingerprintStart;
    };
    // A line is split at its colon only when text follows. "ResourceException: Levels/9 is not
    // JSON" gives a type and a message, while "Oops: " has nothing after the colon and keeps the
    // whole line as its message under the default type. The template line has a custom grouping,
    // so its fingerprint is exactly the two parts listed.
    const std::vector<Case> cases = {
        {"type and message", "ResourceException: Levels/9 is not JSON", "ResourceException",
         "Levels/9 is not JSON", "ResourceException"},
        {"no type", "The visual template was not found", "UncaughtVireoException",
         "The visual template was not found",
         json::array({"UncaughtVireoException", "missing_template"})},
        {"empty message after the colon", "Oops: ", "UncaughtVireoException",
         "Oops: ", "UncaughtVireoException"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store keeps the reports of earlier cases, so each case checks for exactly one more
        // than before and reads the last.
        const std::size_t before = reporter->Store().Pending().size();
        {
            solvane::testing::ExpectLog expected(engine::LogLevel::Error, c.line);
            engine::Log::Error(c.line);
        }
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), before + 1);
        const json& body = stored.back();
        EXPECT_EQ(body["logger"], "unhandled_vireo_exception");
        EXPECT_EQ(body["level"], "Error");
        EXPECT_EQ(body["exception"]["type"], c.type);
        EXPECT_EQ(body["message"], c.message);
        if (c.fingerprintStart.is_array())
            EXPECT_EQ(body["fingerprint"], c.fingerprintStart);
        else
            EXPECT_EQ(body["fingerprint"][0], c.fingerprintStart);
        EXPECT_EQ(body["frames"][0]["filename"], "SentryReporterTest.cpp")
            << "the logging plumbing is not the culprit";
    }
}

TEST_F(SentryReporterTest, IgnoredAndMinorLinesSendNothing) {
    Make();
    engine::Log::Warning("A warning is no report");
    engine::Log::Info("Nor is a line of information");
    {
        // Shipped unhandled ignore entry: [UncaughtVireoException, non_adjacent_swipe].
        solvane::testing::ExpectLog expected(engine::LogLevel::Error, "non-adjacent");
        engine::Log::Error("Swiping to a non-adjacent diz?");
    }
    engine::Exception ignored("expected while offline");
    // The two exceptions carry their fingerprints by different routes, one attached to the
    // exception beforehand and one passed along with the call. Both have to be dropped.
    std::vector<std::optional<std::string>> fingerprint = {"ignored", "offline"};
    ExceptionExtensions::SetFingerprint(ignored, fingerprint);
    ErrorReporter::LeaveBreadcrumb("before");
    ErrorReporter::LogHandledException(ignored);
    ErrorReporter::LogHandledException(engine::Exception("given"), {"ignored"});
    EXPECT_TRUE(reporter->Store().Pending().empty());

    // A report that does get through shows the reporter still works, and its breadcrumbs reveal
    // what the earlier calls left behind: only "before", with nothing from the log lines or the
    // ignored exceptions.
    ReportFromGameCode();
    EXPECT_EQ(Messages(Stored().front()), std::vector<std::string>{"before"})
        << "an ignored report leaves no breadcrumb";
}

// Plants secrets along each route into a report used here: user extras, breadcrumb text,
// breadcrumb data, JSON inside an exception's message, and the exception's own data. Harmless
// values sit next to them to show that redaction does not wipe everything.
TEST_F(SentryReporterTest, SecretCarriersAreRedactedBeforeStoring) {
    Make();
    ErrorReporter::UserExtras extras;
    extras["playerToken"] = "tok-123";
    extras["nickname"] = "Ada";
    ErrorReporter::SetUser("p1", std::nullopt, std::nullopt, extras);
    ErrorReporter::LeaveBreadcrumb("[PUT /players] header X-Player-Token: tok-123 sent");
    ErrorReporter::LeaveBreadcrumb(
        "HTTP", "Authorization: Bearer abc.def", ErrorReporter::BreadcrumbSeverityLevel::Info,
        ErrorReporter::BreadcrumbType::HTTP, json{{"api_key", "k-999"}, {"status", 200}});
    engine::Exception failure("Response {\"token\":\"tok-123\",\"name\":\"Ada\"} failed");
    failure.With("SecureValue-hmac", "ffee").With("LevelId", "w1");
    ErrorReporter::LogHandledException(failure);

    // Searching the whole serialized body catches a secret in a field the test did not think of.
    // The exception's message, for one, can turn up again in the fingerprint.
    const std::string text = Stored().front().dump();
    EXPECT_EQ(text.find("tok-123"), std::string::npos) << text;
    EXPECT_EQ(text.find("k-999"), std::string::npos) << text;
    EXPECT_EQ(text.find("abc.def"), std::string::npos) << text;
    EXPECT_EQ(text.find("ffee"), std::string::npos) << text;
    const json body = Stored().front();
    EXPECT_EQ(body["data"]["LevelId"], "w1");
    EXPECT_EQ(body["user"]["extras"]["nickname"], "Ada");
    // Index 1 is the HTTP breadcrumb, after the plain text one. Its status went in as the number
    // 200 and is stored as text.
    EXPECT_EQ(body["breadcrumbs"][1]["data"]["status"], "200");
}

TEST_F(SentryReporterTest, ReportsReachTheConfiguredEndpointAndLeaveTheStore) {
    service = std::make_unique<solvane::testing::FakeReportingService>();
    http = std::make_unique<engine::HttpClient>(*app);
    Make(service->Url());
    ErrorReporter::LeaveBreadcrumb("token=sekrit-1 in a breadcrumb");
    ReportFromGameCode();
    {
        solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Levels/9");
        engine::Log::Error("ResourceException: Levels/9 is not JSON");
    }
    // The engine is not stepped here, so requests move on only through these polls. The limit on
    // rounds turns a report that never arrives into a failed assertion instead of a hang.
    for (int i = 0; i < 500 && service->Bodies().size() < 2; ++i)
        http->Poll(20);

    const auto bodies = service->Bodies();
    // Has to be an ASSERT, because the lines below index both bodies.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(service->ContentTypes().front(), "application/json");
    const json handled = json::parse(bodies[0]);
    const json unhandled = json::parse(bodies[1]);
    EXPECT_EQ(handled["logger"], "handled_vireo_exception");
    EXPECT_EQ(handled["culprit"], "ReportFromGameCode() in anonymous");
    EXPECT_EQ(unhandled["logger"], "unhandled_vireo_exception");
    EXPECT_EQ(unhandled["exception"]["type"], "ResourceException");
    EXPECT_EQ(bodies[0].find("sekrit-1"), std::string::npos);
    // Redaction replaces the value but keeps the key, so a reader can still see that a token was
    // there.
    EXPECT_NE(bodies[0].find("token=[redacted]"), std::string::npos);
    // The service has a body before the client has handled the reply, and the stored file goes
    // only after that reply. Hence a second round of polling before the store is checked.
    for (int i = 0; i < 50 && !reporter->Store().Pending().empty(); ++i)
        http->Poll(20);
    EXPECT_TRUE(reporter->Store().Pending().empty()) << "accepted reports leave the store";
}

TEST_F(SentryReporterTest, ARefusedReportStaysStoredForTheNextRound) {
    service = std::make_unique<solvane::testing::FakeReportingService>();
    service->SetStatus(503);
    http = std::make_unique<engine::HttpClient>(*app);
    Make(service->Url());
    ReportFromGameCode();
    for (int i = 0; i < 500 && service->Bodies().empty(); ++i)
        http->Poll(20);
    // Waits for the refused request to finish. Checking the store while it was still under way
    // would find the report there whatever the reporter did with a 503.
    for (int i = 0; i < 20 && http->ActiveCount() > 0; ++i)
        http->Poll(20);
    ASSERT_EQ(service->Bodies().size(), 1u);
    EXPECT_EQ(reporter->Store().Pending().size(), 1u);

    service->SetStatus(200);
    // The refused report is sent again when asked. The service then counts two bodies, the refused
    // one and the accepted one.
    reporter->SendPending();
    for (int i = 0; i < 500 && !reporter->Store().Pending().empty(); ++i)
        http->Poll(20);
    EXPECT_EQ(service->Bodies().size(), 2u);
    EXPECT_TRUE(reporter->Store().Pending().empty());
}

TEST_F(SentryReporterTest, BadInputNeverReachesTheCallerAsAnError) {
    Make();
    engine::Exception oddFingerprint("odd");
    // A fingerprint should be a list of texts, so the number 42 cannot be used. The reporter logs
    // a warning, falls back to a fingerprint starting with the type, and leaves the odd value out
    // of the report's data.
    oddFingerprint.With(ExceptionExtensions::FINGERPRINT_KEY, 42);
    {
        engine::ScopedLogCapture capture;
        ErrorReporter::LogHandledException(oddFingerprint);
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Failed to process fingerprint:"));
    }
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u) << "the warning it logs is no report of its own";
    EXPECT_EQ(stored[0]["fingerprint"][0], "Exception");
    EXPECT_FALSE(stored[0]["data"].contains(ExceptionExtensions::FINGERPRINT_KEY));

    // A store that cannot be written (its folder is a file) loses the report,
    // not the game.
    std::ofstream(dataDir / "blocked") << "a file";
    // Not registered with the facade: it is called directly, so an exception leaving the reporter
    // itself would be seen by the check below.
    SentryReporter blocked(CrashReportSettings{dataDir / "blocked", std::nullopt});
    EXPECT_NO_THROW(blocked.LogHandledException(engine::Exception("lost")));
    EXPECT_TRUE(blocked.Store().Pending().empty());
}

TEST_F(SentryReporterTest, MissingAssetsFailConstruction) {
    // The asset roots are shared by the whole process, so they are saved here and put back at the
    // end; later tests need the real assets.
    const auto roots = engine::Resources::Roots();
    engine::Resources::SetRoots({dataDir / "no-assets"});
    solvane::testing::ExpectThrows<engine::NullReferenceException>(
        [&] {
            // The grouping object is loaded in the constructor, so missing assets show up at once
            // and not at the first report. This is the one failure here that does reach the
            // caller.
            SentryReporter made(CrashReportSettings{dataDir / "r", std::nullopt});
        },
        "Failed to load custom unhandled exception grouping object.");
    engine::Resources::SetRoots(roots);
}

TEST_F(SentryReporterTest, ScenesAndFocusLeaveBreadcrumbs) {
    Make();
    // Making the reporter has also brought a recorder to life; the test never creates the first
    // one itself.
    ASSERT_TRUE(LifecycleBreadcrumbRecorder::LiveInstance());
    engine::SceneManager::RegisterScene("HomeScene", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("LoadingScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("HomeScene");
    // Each load gets a frame of its own before the next call, so the breadcrumbs come in a known
    // order.
    Step();
    engine::SceneManager::LoadScene("LoadingScene", engine::LoadSceneMode::Additive);
    Step();
    app->NotifyFocus(false);
    app->NotifyFocus(true);

    // A second recorder removes itself and leaves nothing.
    engine::GameObject* copy = engine::Resources::Instantiate("LifecycleBreadcrumbRecorder");
    ASSERT_TRUE(copy);
    // Gives the copy a frame in which to remove itself. Were both recorders still listening, the
    // focus loss below would be written twice and the list would have six entries, not five.
    Step();
    app->NotifyFocus(false);

    ReportFromGameCode();
    EXPECT_EQ(Messages(Stored().front()),
              (std::vector<std::string>{"Scene Loaded: HomeScene", "Scene Loaded: LoadingScene",
                                        "Application Lost Focus", "Application Gained Focus",
                                        "Application Lost Focus"}));
}

}  // namespace

namespace {

class CrashReportSettingsTest : public solvane::testing::EngineFixture {
protected:
    // The environment belongs to the process, so a variable left by the last case would give an
    // endpoint to later tests that read it.
    void TearDown() override {
        ::unsetenv(CrashReportSettings::ENDPOINT_VARIABLE);
        EngineFixture::TearDown();
    }
};

TEST_F(CrashReportSettingsTest, TheEndpointComesFromTheEnvironmentOrTheDataFolder) {
    struct Case {
        const char* name;
        const char* variable;      // null: unset
        const char* settingsFile;  // null: no file
        std::optional<std::string> endpoint;
        const char* warning;  // null: none
    };
    // The variable wins when both sources are present. An address that is not http or https and a
    // file that does not parse both end with no endpoint and a warning, never an exception.
    const std::vector<Case> cases = {
        {"nothing set", nullptr, nullptr, std::nullopt, nullptr},
        {"variable", "https://reports.example/api", nullptr, "https://reports.example/api",
         nullptr},
        {"variable before file", "http://127.0.0.1:9/a", R"({"url":"https://other/b"})",
         "http://127.0.0.1:9/a", nullptr},
        {"file", nullptr, R"({"url":"https://other/b"})", "https://other/b", nullptr},
        {"not a web address", "file:///etc/passwd", nullptr, std::nullopt, "not an http or https"},
        {"malformed file", nullptr, "{url", std::nullopt, "has no text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so a settings file written for one cannot be read by the next.
        const auto folder = dataDir / c.name;
        std::filesystem::create_directories(folder);
        if (c.variable)
            ::setenv(CrashReportSettings::ENDPOINT_VARIABLE, c.variable, 1);
        else
            ::unsetenv(CrashReportSettings::ENDPOINT_VARIABLE);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before ForDataFolder reads it.
        if (c.settingsFile)
            std::ofstream(folder / CrashReportSettings::SETTINGS_FILE) << c.settingsFile;
        engine::ScopedLogCapture capture;
        const auto settings = CrashReportSettings::ForDataFolder(folder);
        EXPECT_EQ(settings.endpoint, c.endpoint);
        // The store's folder follows from the data folder alone, so reports can be kept even when
        // there is no endpoint.
        EXPECT_EQ(settings.storeFolder, folder / "crash-reports");
        // A case without an expected text must log no warning at all, so a plain missing variable
        // or file stays quiet.
        if (c.warning)
            EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, c.warning));
        else
            EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0u);
    }
}

}  // namespace
