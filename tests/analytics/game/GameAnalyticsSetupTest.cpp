/*
 * Runs the game's analytics start-up against the fixture's data folder and reads back what was
 * stored there. One test follows two tracked events from the setup calls to the stored records and
 * the queued payload. Another loads the settings from a file and a fake environment into a client
 * configuration, and the last drives the attribution component by calling its delegate directly.
 * The controller and the client are global state, so teardown has to clear both between tests.
 */
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/client/Vexlo.h"
#include "analytics/game/AnalyticsController.h"
#include "analytics/game/GameAnalyticsSetup.h"
#include "analytics/game/KeloAdjust.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/analytics/client/VexloFixture.h"

namespace {

using namespace KeloAnalytics;

class GameAnalyticsSetupTest : public solvane::testing::VexloFixture {
protected:
    void TearDown() override {
        // The controller's in-house provider holds the client: it goes first.
        AnalyticsController::ResetForTesting();
        VexloKit::Vexlo::Shutdown();
        VexloFixture::TearDown();
    }
};

// Nothing configured: the game starts its analytics, records the app's opening
// in the first session, and keeps it on the device.
TEST_F(GameAnalyticsSetupTest, StartUpWithoutSettingsRecordsAndKeepsTheAppsOpening) {
    // Answers every lookup with nothing, so variables set on the machine that runs the test cannot
    // leak into the settings.
    const auto noEnvironment = [](const char*) -> std::optional<std::string> {
        return std::nullopt;
    };
    GameAnalyticsSetup::InitAnalytics(dataDir, noEnvironment);
    GameAnalyticsSetup::TrackAppOpened(1.5f);
    app->NotifyFocus(false);
    GameAnalyticsSetup::TrackAppBackgrounded(true, false, "HomeScene");

    VexloKit::VexloInstance* client = VexloKit::Vexlo::Instance();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->Config().apiKey, "");
    const auto events = StoredRecords("events");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "AppOpened");
    // Compares the dumped text, so the order of the attributes counts too. The 1.5 seconds passed
    // above appear as the bucket "1 - 2s" and as 1500 milliseconds, both stored as strings.
    EXPECT_EQ(events[0]["attributes"].dump(),
              R"([{"k":"LoadTimeBucketed","v":"1 - 2s"},{"k":"LoadTimeUnbucketed","v":"1500"}])");
    EXPECT_EQ(events[1]["name"], "AppBackgrounded");
    // Ties the event to the first stored session opening: going to the background must not be
    // booked under another session.
    EXPECT_EQ(events[1]["session_open_id"], StoredRecords("session_opens").at(0)["id"]);
    EXPECT_EQ(StoredQueue()["payloads"][0]["header"]["custom_dimensions"][0]["k"], "AdvertisingId");
}

TEST_F(GameAnalyticsSetupTest, SettingsComeFromTheEnvironmentOverTheDataFolderFile) {
    {
        // The inner scope closes the stream, so the text is on disk before the settings are
        // loaded.
        std::ofstream file(dataDir / "analytics.json");
        file << R"({"url": "https://file.example/", "token": "file-token"})";
    }
    struct Case {
        const char* name;
        std::optional<std::string> url;
        std::string expectedUrl;
        std::string expectedToken;
    };
    const Case cases[] = {
        {"file only", std::nullopt, "https://file.example", "file-token"},
        {"environment wins", "https://env.example//", "https://env.example", "file-token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the URL variable can have a value here. The token therefore comes from the file in
        // both cases, which shows that each setting falls back by itself.
        const auto environment = [&](const char* name) -> std::optional<std::string> {
            return std::string(name) == "SOLVANE_ANALYTICS_URL" ? c.url : std::nullopt;
        };
        VexloKit::VexloConfiguration config;
        VexloKit::IngestSettings::Load(dataDir, environment).ApplyTo(config);
        EXPECT_EQ(config.ingestUrlProduction, c.expectedUrl);
        EXPECT_EQ(config.apiKey, c.expectedToken);
    }
}

TEST_F(GameAnalyticsSetupTest, TheAttributionStandInReadsItsConfigurationAndCreatesNoStoredFlag) {
    engine::GameObject* holder = engine::GameObject::Create("Adjust");
    GameAnalyticsSetup::AttachAttribution(*holder);
    auto* adjust = holder->GetComponent<Kelo::Attribution::KeloAdjust>();
    ASSERT_NE(adjust, nullptr);
    ASSERT_TRUE(adjust->Configuration().has_value());
    EXPECT_EQ(adjust->Configuration()->appToken, "");
    EXPECT_FALSE(Kelo::Attribution::KeloAdjust::HasSubmittedAttribution());
    // The empty attribution has to be tried first, while the flag is still false; after a real one
    // the check could no longer tell whether the empty call had set it.
    adjust->AttributionChangedDelegate(std::nullopt);
    EXPECT_FALSE(Kelo::Attribution::KeloAdjust::HasSubmittedAttribution());
    adjust->AttributionChangedDelegate(
        Kelo::Attribution::KeloAdjust::Attribution{"n", "c", "a", "cr"});
    EXPECT_TRUE(Kelo::Attribution::KeloAdjust::HasSubmittedAttribution());
}

}  // namespace
