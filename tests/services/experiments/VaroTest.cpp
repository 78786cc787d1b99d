/*
 * Drives the Varo client through whole fetches against a local HTTPS service and checks what it
 * stores, looks up, reports and asks for. The fixture wires a recording device, an in-memory store
 * and a movable clock into Varo's static state. A test calls setup.Init() first, then Fetch(),
 * which sets the service's answer, starts a retrieval and pumps the client until it has landed.
 * Text(), the store and the values gathered from Varo's events then show the result. Since Varo is
 * static, its state would carry over into the next test if TearDown did not reset it.
 */
#include "services/experiments/Varo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/net/HttpClient.h"
#include "services/experiments/VaroCondition.h"
#include "tests/services/experiments/VaroTestSetup.h"
#include "tests/support/FakeExperimentService.h"
#include "tests/support/ScriptedWebFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using KeloUtilities::Varo;
using KeloUtilities::VaroExperimentVariant;
using Query = std::vector<std::pair<std::string, std::string>>;

// One experiment variant of a service answer.
Json Variant(const std::string& name, const std::string& variant, const std::string& begins,
             const std::string& ends, Json data) {
    return {{"name", name},    {"variant", variant}, {"begins_at", begins},
            {"ends_at", ends}, {"pinned", false},    {"data", std::move(data)}};
}
// Each inner pair starts with a string, so the JSON library reads the outer braces as an object:
// Data("lives", "5") gives {"key":"lives","value":"5"}. Values are sent as text, numbers and flags
// included.
Json Data(const std::string& key, const std::string& value) {
    return {{"key", key}, {"value", value}};
}
// Both keys are in every answer built here: Answer(Json::array()) gives
// {"experiments":[],"overrides":[]}.
std::string Answer(Json experiments, Json overrides = Json::array()) {
    return Json{{"experiments", std::move(experiments)}, {"overrides", std::move(overrides)}}
        .dump();
}

// The client against the fake experiment service over HTTPS (its CA made for
// the test), on a clock and a store the test controls.
class VaroTest : public solvane::testing::ScriptedWebFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below use its members transport, dataDir
        // and app.
        ScriptedWebFixture::SetUp();
        // These tests speak to a real local service: the real transport.
        transport.reset();
        // The service has to exist before the client, which is given its CA certificate and could
        // not verify the connection without it.
        service = std::make_unique<solvane::testing::FakeExperimentService>(dataDir / "tls");
        http = std::make_unique<engine::HttpClient>(
            *app, engine::HttpClientSettings{service->CaCertificate()});
        device->answers.advertisingId = "ad-1";
        Varo::SetServiceUrl(service->BaseUrl());
        // Both handlers capture this fixture while Varo's events are static, so they must not fire
        // once the fixture is gone.
        Varo::OnVaroDataUpdated().Add([this] { ++updates; });
        Varo::OnNewExperimentApplied().Add([this](const VaroExperimentVariant& v) {
            applied.push_back(v.name + "/" + v.variant);
        });
    }
    // Undoes SetUp in reverse: Varo is reset while the HTTP client still exists, the client goes
    // before the service it talks to, and the base fixture comes last.
    void TearDown() override {
        Varo::ResetForTesting();
        http.reset();
        service.reset();
        ScriptedWebFixture::TearDown();
    }

    // Fetches once with the service answering `status` and `body`.
    void Fetch(int status, const std::string& body) {
        service->SetAnswer(status, body);
        // Without this a second Fetch at the same clock time would find a fresh fetch time and
        // send nothing; several tests fetch repeatedly without moving the clock.
        setup.stored.erase(Varo::VARO_DATA_RETRIEVED_AT_KEY);
        Varo::RetrieveDataFromServiceIfCacheExpired();
        RunUntilIdle();
    }
    // Alternates between the HTTP client and the app until the request is done. The 500 rounds
    // bound the wait, so a lost answer fails the assertion instead of hanging. With no request
    // under way the loop body never runs. A failed ASSERT leaves only this helper; the calling
    // test carries on.
    void RunUntilIdle() {
        for (int i = 0; i < 500 && Varo::IsHandlingRequest(); ++i) {
            http->Poll(20);
            Step();
        }
        ASSERT_FALSE(Varo::IsHandlingRequest());
    }
    // An empty optional means the key was not found, which keeps that apart from a key whose value
    // is an empty string.
    static std::optional<std::string> Text(const std::string& key) {
        std::string value;
        return Varo::TryGetData(key, value) ? std::optional<std::string>(value) : std::nullopt;
    }

    // Must stay declared before scopedDevice, which is initialised from it; members are built in
    // the order of their declaration.
    std::shared_ptr<engine::RecordingDevice> device = std::make_shared<engine::RecordingDevice>();
    engine::ScopedDevice scopedDevice{device};
    solvane::testing::VaroTestSetup setup;
    std::unique_ptr<solvane::testing::FakeExperimentService> service;
    std::unique_ptr<engine::HttpClient> http;
    int updates = 0;
    std::vector<std::string> applied;
};

TEST_F(VaroTest, StalenessFollowsTheStoredFetchTime) {
    setup.Init();
    struct Case {
        const char* name;
        std::int64_t storedSecondsAgo;  // negative: a stored time in the future
        // Seconds; 0 leaves the default span in force, which the cases below pin at 900.
        std::int64_t span;
        bool stale;
    };
    // The distance from now counts in both directions, and the limit itself is already stale: 899
    // s either way is fresh, 900 s either way is not. With a span of 60 the change comes between
    // 59 and 60.
    const Case cases[] = {
        {"899 s with the default span", 899, 0, false},
        {"900 s with the default span", 900, 0, true},
        {"900 s ahead of now", -900, 0, true},
        {"899 s ahead of now", -899, 0, false},
        {"59 s with a span of a minute", 59, 60, false},
        {"60 s with a span of a minute", 60, 60, true},
    };
    EXPECT_TRUE(Varo::IsResponseCacheExpired()) << "nothing stored";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = setup.Configuration();
        config.minDurationBetweenRequests = std::chrono::seconds(c.span);
        // Init runs again without a reset, so the new span has to replace the one from the round
        // before.
        Varo::Init(config);
        // The sign is turned round: 899 gives a time 899 s before now, while -900 gives one 900 s
        // after it.
        setup.stored[Varo::VARO_DATA_RETRIEVED_AT_KEY] = DateTimeUtility::FormatAsDateTime(
            setup.now.AddTicks(-c.storedSecondsAgo * DateTime::TICKS_PER_SECOND));
        EXPECT_EQ(Varo::IsResponseCacheExpired(), c.stale);
    }
    // A stored time that does not read counts as stale, after its report.
    setup.stored[Varo::VARO_DATA_RETRIEVED_AT_KEY] = "yesterday-ish";
    EXPECT_TRUE(Varo::IsResponseCacheExpired());
    EXPECT_FALSE(reports->handled.empty());
}

TEST_F(VaroTest, AFetchStoresTheAnswerBuildsTheTablesAndReportsNewVariants) {
    setup.Init();
    // Init alone raises the update event once, so the fetch below brings the count to two.
    EXPECT_EQ(updates, 1);
    // The clock stands at noon on 22 December 2026, inside this window, so the experiment is
    // active as soon as it arrives.
    Fetch(200, Answer(Json::array({Variant("colors", "bright", "2026-12-01T00:00:00Z",
                                           "2027-01-01T00:00:00Z",
                                           Json::array({Data("palette", "neon")}))}),
                      Json::array({Data("lives", "5")})));
    EXPECT_EQ(Text("palette"), std::optional<std::string>("neon"));
    // The override travels as the text "5"; the integer overload has to convert it.
    std::int32_t lives = 0;
    EXPECT_TRUE(Varo::TryGetData("lives", lives));
    EXPECT_EQ(lives, 5);
    std::string value;
    std::optional<std::string> variant;
    EXPECT_TRUE(Varo::TryGetExperimentData("palette", value, variant));
    EXPECT_EQ(variant, std::optional<std::string>("bright"));
    EXPECT_FALSE(Varo::TryGetExperimentData("lives", value, variant)) << "an override only";
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(applied, std::vector<std::string>{"colors/bright"});
    // The fetch time comes from the test's clock, which does not move while the fetch runs.
    EXPECT_EQ(setup.stored.at(Varo::VARO_DATA_RETRIEVED_AT_KEY), "2026-12-22T12:00:00Z");
    EXPECT_NE(setup.stored.at(Varo::VARO_DATA_KEY).find("neon"), std::string::npos);

    const auto requests = service->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/v2/device_experiments/solvane");
    // Vectors are compared, so the order of the parameters is fixed here as well as their values.
    EXPECT_EQ(requests[0].query, (Query{{"app_version", "1.2.3"},
                                        {"device_platform", Varo::VaroDevicePlatform()},
                                        {"device_id", "ad-1"}}));

    // A fresh start reads the same tables from the store.
    Varo::ResetForTesting();
    Varo::SetServiceUrl(service->BaseUrl());
    // The map in setup outlives the reset, so Init finds the answer and the fetch time saved
    // before it, and the tables come back without another Fetch.
    setup.Init();
    EXPECT_EQ(Text("palette"), std::optional<std::string>("neon"));
    EXPECT_FALSE(Varo::IsResponseCacheExpired());
}

TEST_F(VaroTest, TheQueryNamesThePlayerOrTheDeviceWhenThereIsOne) {
    // With no advertising id the device_id parameter must be left out altogether, not sent empty.
    device->answers.advertisingId.clear();
    setup.Init();
    Fetch(200, "{}");
    auto config = setup.Configuration();
    config.usePlayerIdAsBucket = true;
    config.GetPlayerId = [] { return std::string("player 7"); };
    Varo::Init(config);
    Fetch(200, "{}");
    // An empty player id stops the third fetch before anything is sent. RunUntilIdle then has
    // nothing to wait for, and the service has seen two requests for three calls.
    config.GetPlayerId = [] { return std::string(); };
    Varo::Init(config);
    Fetch(200, "{}");

    const auto requests = service->Requests();
    ASSERT_EQ(requests.size(), 2u) << "no player id, no fetch";
    EXPECT_EQ(requests[0].query,
              (Query{{"app_version", "1.2.3"}, {"device_platform", Varo::VaroDevicePlatform()}}));
    EXPECT_EQ(requests[1].path, "/api/v2/player_experiments/solvane");
    // The space in "player 7" shows that the id survives being encoded into the address and read
    // back.
    EXPECT_EQ(requests[1].query, (Query{{"app_version", "1.2.3"},
                                        {"device_platform", Varo::VaroDevicePlatform()},
                                        {"player_id", "player 7"}}));
}

TEST_F(VaroTest, WindowsDecideWhatIsInsertedAndWhatIsActive) {
    setup.Init();
    // At noon on 22 December "old" has ended and is dropped on arrival, and "broken" is dropped
    // because its begin does not read. "soon" is kept although it starts at the next midnight.
    Fetch(200,
          Answer(Json::array({Variant("old", "a", "2026-11-01T00:00:00Z", "2026-12-01T00:00:00Z",
                                      Json::array({Data("ended", "x")})),
                              Variant("soon", "b", "2026-12-23T00:00:00Z", "2027-01-01T00:00:00Z",
                                      Json::array({Data("tomorrow", "y")})),
                              Variant("broken", "c", "not a date", "2027-01-01T00:00:00Z",
                                      Json::array({Data("unreadable", "z")}))})));
    EXPECT_EQ(Text("ended"), std::nullopt);
    EXPECT_EQ(Text("unreadable"), std::nullopt);
    EXPECT_TRUE(HasBreadcrumb(
        "[Varo] Bypassing experiment \"old\", variant \"a\" due to the current time being out of "
        "range"));
    EXPECT_TRUE(HasBreadcrumb("[Varo] Bypassing experiment \"broken\", variant \"c\""));
    EXPECT_FALSE(HasBreadcrumb("Bypassing experiment \"soon\""));
    EXPECT_EQ(Text("tomorrow"), std::nullopt) << "not started yet";
    // Noon plus 12 hours and 1 second is 00:00:01 on 23 December, just inside the window of
    // "soon". No fetch happens in between, so lookups must check the window each time against the
    // current clock.
    setup.Advance(12 * 3600 + 1);
    EXPECT_EQ(Text("tomorrow"), std::optional<std::string>("y"));
}

TEST_F(VaroTest, AnActiveExperimentComesBeforeAnOverrideUntilItEnds) {
    setup.Init();
    Fetch(200,
          Answer(Json::array({Variant("speed", "fast", "2026-12-01T00:00:00Z",
                                      "2026-12-23T00:00:00Z", Json::array({Data("speed", "9")}))}),
                 Json::array({Data("speed", "3")})));
    EXPECT_EQ(Text("speed"), std::optional<std::string>("9"));
    // Noon plus 43200 s is exactly midnight. The end is exclusive, so at that instant the
    // experiment no longer counts and the override's 3 shows through.
    setup.Advance(12 * 3600);  // the experiment's very end
    EXPECT_EQ(Text("speed"), std::optional<std::string>("3"));

    // A conditional flag reads the same way.
    Fetch(200, Answer(Json::array(), Json::array({Data("night", "true")})));
    EXPECT_TRUE((KeloUtilities::VaroCondition{"night", true}.IsConditionMet()));
    // A missing key behaves like a flag that is false: it meets a condition expecting false and
    // fails one expecting true.
    EXPECT_TRUE((KeloUtilities::VaroCondition{"absent", false}.IsConditionMet()));
    EXPECT_FALSE((KeloUtilities::VaroCondition{"absent", true}.IsConditionMet()));
}

TEST_F(VaroTest, OnlyVariantsNotSeenBeforeAreReported) {
    setup.Init();
    // Only the variant of "colors" changes between answers; "music" stays the same, to show that
    // an unchanged neighbour is not reported again.
    const auto answer = [](const std::string& variant) {
        return Answer(
            Json::array({Variant("colors", variant, "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z",
                                 Json::array({Data("palette", variant)})),
                         Variant("music", "calm", "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z",
                                 Json::array())}));
    };
    Fetch(200, answer("bright"));
    EXPECT_EQ(applied, (std::vector<std::string>{"colors/bright", "music/calm"}));
    // The list grows across fetches, so it is emptied to show only what the next one adds.
    applied.clear();
    Fetch(200, answer("bright"));
    EXPECT_TRUE(applied.empty());
    Fetch(200, answer("pastel"));
    // A known experiment under a new variant counts as new, while "music/calm" was already in the
    // answer before.
    EXPECT_EQ(applied, std::vector<std::string>{"colors/pastel"});
}

TEST_F(VaroTest, AJunkAnswerIsStoredButThePreviousDataIsKept) {
    setup.Init();
    Fetch(200, Answer(Json::array(), Json::array({Data("lives", "5")})));
    const int updatesBefore = updates;
    // 1000 s is 16 minutes 40 seconds, which gives the fetch time 12:16:40 expected below.
    setup.Advance(1000);
    Fetch(200, "<html>busy</html>");
    EXPECT_EQ(Text("lives"), std::optional<std::string>("5"));
    EXPECT_EQ(setup.stored.at(Varo::VARO_DATA_KEY), "<html>busy</html>");
    EXPECT_EQ(setup.stored.at(Varo::VARO_DATA_RETRIEVED_AT_KEY), "2026-12-22T12:16:40Z");
    // The update event is raised even though the tables kept their old content.
    EXPECT_EQ(updates, updatesBefore + 1);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(HasBreadcrumb("[Varo] Unable to parse response: <html>busy</html>"));
    ASSERT_FALSE(reports->handled.empty());
    EXPECT_EQ(reports->handled.back().type, "InvalidJsonParseException");
    EXPECT_EQ(reports->handled.back().message, "[Varo] Unable to parse response");

    // At the next start the stored junk is refused again and nothing breaks.
    Varo::ResetForTesting();
    Varo::SetServiceUrl(service->BaseUrl());
    setup.Init();
    EXPECT_EQ(reports->handled.back().message, "[Varo] Unable to parse data from disk");
    // The junk replaced the good answer in the store, so once the tables in memory are gone
    // nothing is left to supply "lives".
    EXPECT_EQ(Text("lives"), std::nullopt);
}

TEST_F(VaroTest, EachStatusHasItsOutcome) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        // Whether a fetch time is saved. Where it is not, the cache still counts as expired and
        // the next check may ask again.
        bool stored;
        const char* breadcrumb;
        const char* handled;  // empty: none
    };
    const Case cases[] = {
        {"no content", 204, "", true, "[Varo] Service has no data to provide at the current time",
         ""},
        {"bad request", 400, "why", false,
         "[Varo] 400 response received: ", "[Varo] 400 response received"},
        {"service down", 500, "", false, "[Varo] Service is down at this time", ""},
        {"unexpected", 418, "teapot", false, "[Varo] Unrecognized response with code 418",
         "[Varo] Unknown response received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Varo::ResetForTesting();
        Varo::SetServiceUrl(service->BaseUrl());
        setup.stored.clear();
        // Seeded before Init, so the tables start with k = v and the effect of each status on them
        // can be seen.
        setup.stored[Varo::VARO_DATA_KEY] = Answer(Json::array(), Json::array({Data("k", "v")}));
        setup.Init();
        // Cleared after Init, so that what is counted below comes from the fetch alone.
        reports->handled.clear();
        reports->breadcrumbs.clear();
        Fetch(c.status, c.body);
        EXPECT_TRUE(HasBreadcrumb(c.breadcrumb));
        EXPECT_TRUE(
            HasBreadcrumb(fmt::format("[Varo] Received response with code: {0}", c.status)));
        EXPECT_EQ(setup.stored.count(Varo::VARO_DATA_RETRIEVED_AT_KEY), c.stored ? 1u : 0u);
        // A 204 empties the tables; the others keep what was stored.
        EXPECT_EQ(Text("k").has_value(), !c.stored);
        if (*c.handled) {
            ASSERT_EQ(reports->handled.size(), 1u);
            EXPECT_EQ(reports->handled[0].message, c.handled);
        } else {
            EXPECT_TRUE(reports->handled.empty());
        }
        // The device id never reaches a breadcrumb.
        for (const auto& breadcrumb : reports->breadcrumbs)
            EXPECT_EQ(breadcrumb.find("ad-1"), std::string::npos) << breadcrumb;
    }
}

TEST_F(VaroTest, AFailedTransferChangesNothingAndTheNextTestAsksAgain) {
    setup.Init();
    // Nothing is expected to listen on this port, so the connection fails before any HTTP status
    // exists; that is the code 0 in the breadcrumb.
    Varo::SetServiceUrl("https://127.0.0.1:1");
    Varo::RetrieveDataFromServiceIfCacheExpired();
    RunUntilIdle();
    EXPECT_TRUE(HasBreadcrumb("[Varo] Request failed with code 0"));
    EXPECT_EQ(setup.stored.count(Varo::VARO_DATA_RETRIEVED_AT_KEY), 0u);
    EXPECT_TRUE(Varo::IsResponseCacheExpired());
}

TEST_F(VaroTest, OneFetchAtATimeAndNoneWhileOffline) {
    setup.Init();
    Varo::RetrieveDataFromServiceIfCacheExpired();
    // The client is polled only in RunUntilIdle, so the first request is still open here and this
    // call must be dropped.
    Varo::RetrieveDataFromServiceIfCacheExpired();
    RunUntilIdle();
    EXPECT_EQ(service->Requests().size(), 1u);

    Varo::SetServiceUrl("");
    // This also removes any saved fetch time. The cache is therefore expired, and only the empty
    // address can be what holds the fetch back.
    setup.stored.clear();
    setup.stored[Varo::VARO_DATA_KEY] = Answer(Json::array(), Json::array({Data("k", "offline")}));
    setup.Init();
    Varo::RetrieveDataFromServiceIfCacheExpired();
    EXPECT_FALSE(Varo::IsHandlingRequest());
    // Gives a request started by mistake some frames to show up before the count is checked.
    StepFrames(5);
    EXPECT_EQ(service->Requests().size(), 1u);
    EXPECT_EQ(Text("k"), std::optional<std::string>("offline"));
    EXPECT_THROW(Varo::SetServiceUrl("http://127.0.0.1:8"), engine::ArgumentException);
}

// Has no fixture of its own, so it relies on Varo being untouched or already reset by VaroTest's
// TearDown when both run in one process.
TEST(VaroUninitialisedTest, LookupsFindNothingAndFetchingNeedsInit) {
    std::string value;
    EXPECT_FALSE(Varo::IsInitialized());
    EXPECT_FALSE(Varo::TryGetData("anything", value));
    EXPECT_THROW(Varo::RetrieveDataFromServiceIfCacheExpired(), engine::InvalidOperationException);
    KeloUtilities::VaroConfiguration incomplete;
    // A refused configuration must leave Varo uninitialised, not half set up.
    EXPECT_THROW(Varo::Init(incomplete), engine::ArgumentException);
    EXPECT_FALSE(Varo::IsInitialized());
}

}  // namespace
