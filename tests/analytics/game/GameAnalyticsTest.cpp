/*
 * Sends game events through the analytics controller to two recording providers and checks what
 * reaches them, in which order and with which attributes. Level tests go the longer way: a
 * director starts a game, its tracker collects uses and shuffles, and the reporter turns both into
 * start and end events. The controller and the player prefs are shared by the whole process, so
 * the fixture clears them before and after each test. Events can be tracked only once the
 * controller has been initialised.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/game/AnalyticsController.h"
#include "analytics/game/GameAnalyticsEvents.h"
#include "analytics/game/LevelAnalyticsReporter.h"
#include "analytics/game/LevelAnalyticsTracker.h"
#include "analytics/game/LocalyticsProvider.h"
#include "analytics/game/SolvaneCustomDimensions.h"
#include "board/level/LevelData.h"
#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/game/GameDirector.h"
#include "home/IgpuInventory.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using namespace KeloAnalytics;
using solvane::testing::ExpectThrows;

// Writes down every call, in one log shared by all providers of a test.
class RecordingProvider : public IAnalyticsProvider {
public:
    // Keeps a reference to the log, not a copy, so the log must outlive the provider.
    RecordingProvider(std::string id, std::vector<std::string>& log)
        : _id(std::move(id)), _log(log) {}
    std::string ProviderId() const override { return _id; }
    void Upload() override { _log.push_back(_id + ":upload"); }
    void OpenSession() override { _log.push_back(_id + ":open"); }
    void CloseSession() override { _log.push_back(_id + ":close"); }
    // Stores each event twice: as a flat line in the shared log, which shows the order across
    // providers, and in structured form in this provider's own list, for looking up single
    // attributes.
    void TagEvent(const std::string& name, const AnalyticsAttributes& attrs) override {
        std::string line = _id + ":" + name;
        for (const auto& [k, v] : attrs)
            line += " " + k + "=" + v;
        _log.push_back(line);
        events.push_back({name, attrs});
    }
    void SetCustomDimension(const std::string& k, const std::string& v) override {
        _log.push_back(_id + ":dim " + k + "=" + v);
    }
    void SetPlayerId(const std::string& id) override { _log.push_back(_id + ":player " + id); }
    void ClearPlayerId() override { _log.push_back(_id + ":clear"); }

    // Clearing the shared log does not touch this list, so its indexes count from the provider's
    // creation.
    std::vector<std::pair<std::string, AnalyticsAttributes>> events;

private:
    std::string _id;
    std::vector<std::string>& _log;
};

class GameAnalyticsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Attempt counts are kept in the prefs, so leftovers of an earlier run would shift the
        // attempt numbers expected below.
        engine::PlayerPrefs::DeleteAll();
        AnalyticsController::ResetForTesting();
        first = std::make_shared<RecordingProvider>("Localytics", log);
        second = std::make_shared<RecordingProvider>("Vexlo", log);
    }
    void TearDown() override {
        AnalyticsController::ResetForTesting();
        engine::PlayerPrefs::DeleteAll();
        EngineFixture::TearDown();
    }
    // Initialisation itself writes player, dimension and open lines. They are cleared here so that
    // a test sees just the calls it causes.
    void Init() {
        AnalyticsController::Init(
            {first, second}, {std::make_shared<SolvaneCustomDimensions::AdvertisingIdDimension>()});
        log.clear();
    }
    // The attributes of the last event a provider received, as "k=v" lines.
    static std::string Get(const AnalyticsAttributes& attrs, const std::string& key) {
        for (const auto& [k, v] : attrs)
            if (k == key)
                return v;
        // The marker keeps a missing attribute apart from one whose value is empty.
        return "<absent>";
    }

    // Declared before the providers because members are destroyed in reverse order, and both
    // providers refer to this log.
    std::vector<std::string> log;
    std::shared_ptr<RecordingProvider> first;
    std::shared_ptr<RecordingProvider> second;
};

TEST_F(GameAnalyticsTest, InitTellsEveryProviderInOrderOnceAndEventsReachThemAll) {
    ExpectThrows<engine::InvalidOperationException>(
        [] { AppOpenedAnalyticsEvent(1.0f).TrackEvent(); },
        "Tried to track analytics event before controller was initilaized");
    EXPECT_TRUE(log.empty());

    // Calls the controller directly, since the fixture's helper would clear the very lines checked
    // here.
    AnalyticsController::Init(
        {first, second}, {std::make_shared<SolvaneCustomDimensions::AdvertisingIdDimension>()});
    const std::string id = SolvaneCustomDimensions::AdvertisingIdDimension().GetCurrentValue();
    // Each step goes to both providers before the next one begins: player id, then dimension, then
    // opening the session. The sessions thus open with the id and the dimension already set. The
    // player id is the same value as the advertising id.
    EXPECT_EQ(log, (std::vector<std::string>{"Localytics:player " + id, "Vexlo:player " + id,
                                             "Localytics:dim AdvertisingId=" + id,
                                             "Vexlo:dim AdvertisingId=" + id, "Localytics:open",
                                             "Vexlo:open"}));
    log.clear();
    std::vector<std::string> otherLog;
    // A second initialisation is ignored: the new provider hears nothing, and the event below
    // still reaches the first two.
    AnalyticsController::Init({std::make_shared<RecordingProvider>("Other", otherLog)}, {});
    EXPECT_TRUE(otherLog.empty());

    PlayButtonClickedEvent(4, "Level_4", 2).TrackEvent();
    EXPECT_EQ(
        log, (std::vector<std::string>{
                 "Localytics:PlayButtonClicked GlobalLevelNumber=4 LevelId=Level_4 AttemptNumber=2",
                 "Vexlo:PlayButtonClicked GlobalLevelNumber=4 LevelId=Level_4 AttemptNumber=2"}));
    // Indexes count from zero, so the single registered dimension has index 0. An unknown key
    // throws instead of returning a marker value.
    EXPECT_EQ(AnalyticsController::GetCustomDimensionIdx("AdvertisingId"), 0);
    ExpectThrows<engine::ArgumentException>(
        [] { AnalyticsController::GetCustomDimensionIdx("Nope"); }, "Unknown custom dimension key");
}

TEST_F(GameAnalyticsTest, APropertyMeantForOneProviderReachesOnlyThatOne) {
    Init();
    struct Restricted : AnalyticsEvent {
        Restricted() {
            AddProperty("All", 1);
            // The third argument lists the ids of the providers that may see the property, matched
            // here against the id given to the recording provider. The boolean is sent as "True",
            // with a capital.
            AddProperty("OnlyVexlo", true, {"Vexlo"});
        }
        std::string EventType() const override { return "R"; }
    };
    Restricted().TrackEvent();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Localytics:R All=1", "Vexlo:R All=1 OnlyVexlo=True"}));
}

TEST_F(GameAnalyticsTest, LoadTimesFallIntoTheirBuckets) {
    struct Case {
        const char* name;
        float seconds;
        const char* bucket;
        const char* millis;
    };
    // A lower bound belongs to its bucket: 0.5 lands in "0.5 - 1s" and 20.0 already in the
    // open-ended last one. Milliseconds lose their fraction, so 1.2345 seconds reads 1234.
    const Case cases[] = {
        {"just under half a second", 0.49f, "0 - 0.5s", "490"},
        {"half a second exactly", 0.5f, "0.5 - 1s", "500"},
        {"a fraction", 1.2345f, "1 - 2s", "1234"},
        {"nine seconds", 9.0f, "5 - 10s", "9000"},
        {"twenty seconds", 20.0f, "> 20s!!!!", "20000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An event can be built and its properties read without an initialised controller; only
        // tracking needs one.
        const AppOpenedAnalyticsEvent event(c.seconds);
        const auto attrs = event.GetPropertiesForProvider("Vexlo");
        EXPECT_EQ(Get(attrs, "LoadTimeBucketed"), c.bucket);
        EXPECT_EQ(Get(attrs, "LoadTimeUnbucketed"), c.millis);
    }
}

GameInfo SagaLevel(int globalLevel, int world, std::vector<GoalData> goals = {}) {
    auto level = std::make_shared<LevelData>();
    level->SetGoals(std::move(goals));
    return GameInfo("Level_" + std::to_string(globalLevel), level, globalLevel, world);
}

// Played games of one level through the director, with the reporter as its analytics.
TEST_F(GameAnalyticsTest, APlayedLevelReportsItsStartAndEndWithAttemptsUsesAndGoals) {
    Init();
    IgpuInventory inventory;
    inventory.SetIgpuNum(IGPUType::Claw, 5);
    LevelAnalyticsReporter reporter;
    GameDirector director(GameDirector::Services{nullptr, &reporter});

    // Starting the game is what sends the start event and raises the stored attempt count; the
    // test does not call the reporter for it.
    director.InitializeGameState(SagaLevel(
        7, 2, {GoalData::ViaColor(10, DizColor::Red), GoalData::ViaColor(4, DizColor::Blue)}));
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_EQ(second->events[0].first, "LevelStarted");
    EXPECT_EQ(Get(second->events[0].second, "AttemptNumber"), "1");
    // The stored form is a pair of parallel lists: level 7 at position 0 has 1 attempt at position
    // 0.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LevelAnalyticsTracker::ATTEMPTS_PER_LEVEL_KEY),
              R"({"_keys":[7],"_values":[1]})");

    LevelAnalyticsTracker& tracker = director.AnalyticsTracker();
    tracker.IncrementIgpuUsed(IGPUType::Claw);
    tracker.IncrementIgpuUsed(IGPUType::Claw);
    // Set by hand to 5 - 2 = 3, to match the two uses. The reporter is never handed this inventory
    // object, yet the end event must show 3, so the number has to be readable outside the object.
    inventory.SetIgpuNum(IGPUType::Claw, 3);
    tracker.IncrementShuffles();
    // Two blue pieces count against the blue goal only: it goes from 4 to 2 remaining, while the
    // red goal stays at 10.
    director.BoardItemCleared(BoardItemType::ClassicDiz, DizColor::Blue, true);
    director.BoardItemCleared(BoardItemType::ClassicDiz, DizColor::Blue, true);
    reporter.EndLevel(tracker, LevelEndReason::ExitToMenu);
    reporter.EndLevel(tracker, LevelEndReason::AppQuit);  // a second end sends nothing

    ASSERT_EQ(second->events.size(), 2u);
    const AnalyticsAttributes& ended = second->events[1].second;
    EXPECT_EQ(second->events[1].first, "LevelEnded");
    // The whole list is compared, so adding, renaming or reordering an attribute of the end event
    // breaks this test. Moves are read from the director because the level built here sets no
    // number of its own.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GlobalLevelNumber", "7"},
        {"LevelId", "Level_7"},
        {"WorldNumber", "2"},
        {"IsEndOfContent", "False"},
        {"AttemptNumber", "1"},
        {"LevelEndReason", "ExitToMenu"},
        {"NumShuffles", "1"},
        {"MovesLeft", std::to_string(director.StateManager().Moves())},
        {"NumClawsUsed", "2"},
        {"NumClawsRemaining", "3"},
        {"NumRaygunsUsed", "0"},
        {"NumRaygunsRemaining", "0"},
        {"Goal1AmountRequired", "10"},
        {"Goal1AmountRemaining", "10"},
        {"Goal2AmountRequired", "4"},
        {"Goal2AmountRemaining", "2"}};
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(first->events.size(), 2u);
    EXPECT_EQ(first->events[1].second, ended);

    // The next game of the level is its second attempt, and the home screen knows so.
    EXPECT_EQ(LevelAnalyticsTracker::GetAttemptNumber(7), 1);
    director.InitializeGameState(SagaLevel(7, 2, {GoalData::ViaColor(1, DizColor::Red)}));
    EXPECT_EQ(Get(second->events[2].second, "AttemptNumber"), "2");
    EXPECT_EQ(LevelAnalyticsTracker::GetAttemptNumber(7), 2);
    // The new game lets an end be reported again, although the previous game's end was already
    // sent. Its events are numbers 2 and 3 in the provider's list.
    reporter.EndLevel(director.AnalyticsTracker(), LevelEndReason::Win);
    // A level with one goal still sends the attributes of the second, filled with -1, so the set
    // of attributes stays the same for each level.
    EXPECT_EQ(Get(second->events[3].second, "Goal2AmountRequired"), "-1");
    EXPECT_EQ(Get(second->events[3].second, "Goal2AmountRemaining"), "-1");
    EXPECT_EQ(Get(second->events[3].second, "LevelEndReason"), "Win");
}

TEST_F(GameAnalyticsTest, ALevelWithThreeGoalsReportsTheFirstTwo) {
    const std::vector<GoalProgress> goals = {GoalProgress(GoalData::ViaColor(3, DizColor::Red)),
                                             GoalProgress(GoalData::ViaColor(5, DizColor::Blue)),
                                             GoalProgress(GoalData::ViaColor(8, DizColor::Green))};
    LevelEndedAnalyticsEvent::Facts facts;
    facts.goalProgress = goals;
    const auto attrs = LevelEndedAnalyticsEvent(facts).GetPropertiesForProvider("Vexlo");
    EXPECT_EQ(Get(attrs, "Goal2AmountRequired"), "5");
    EXPECT_EQ(Get(attrs, "Goal3AmountRequired"), "<absent>");
    // Twelve general attributes plus two for each of the two goal slots make 16; the third goal
    // adds none.
    EXPECT_EQ(attrs.size(), 16u);
}

TEST_F(GameAnalyticsTest, TheLocalyticsStandInFailsOnADimensionTheControllerDoesNotHave) {
    // The provider looks its dimension up in the controller, so the controller has to know
    // AdvertisingId first.
    Init();
    LocalyticsProvider localytics;
    EXPECT_NO_THROW(localytics.SetCustomDimension("AdvertisingId", "x"));
    ExpectThrows<engine::ArgumentException>([&] { localytics.SetCustomDimension("Other", "x"); },
                                            "Unknown custom dimension key");
}

}  // namespace
