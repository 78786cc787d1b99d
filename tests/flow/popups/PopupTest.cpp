/*
 * Runs the game scene's popups through simulated frames and checks what they show, when they close
 * and what each leads to: the start of play, the way home, a stored setting or an opened link. The
 * fixture links a director with recording analytics to an instantiated HUD whose exit callback
 * counts the trips home. A popup is queued by the UI or the director and looked up after one
 * further frame, since it isn't showing before that. The tests then step the engine clock and
 * compare elapsed time or counters, so timings are exact to about a frame.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "tests/support/ExpectLog.h"

#include "board/level/LevelCollection.h"
#include "board/level/LevelScriptableObject.h"
#include "board/level/TaskData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/LevelController.h"
#include "flow/popups/GameWonPopup.h"
#include "flow/popups/ObjectivesPopup.h"
#include "flow/popups/OutOfMovesPopup.h"
#include "flow/popups/SettingsPopup.h"
#include "flow/popups/SettingsToggle.h"
#include "flow/popups/WebLinks.h"
#include "flow/ui/UIBlockerTemplate.h"
#include "foundation/build/BuildMetadata.h"
#include "tests/flow/game/FlowTestSupport.h"
#include "tests/flow/hud/HudFixture.h"

namespace {

using State = UIAnimateInOutComponent::AnimationInOutState;
using C = DizColor;

constexpr double FRAME = 0.05;

class RecordingAnalytics : public ILevelAnalytics {
public:
    void StartLevel(const LevelAnalyticsTracker&) override {}
    void EndLevel(const LevelAnalyticsTracker&, LevelEndReason reason) override {
        ends.push_back(reason);
    }
    std::vector<LevelEndReason> ends;
};

// A world of `levels` levels with a task on each listed level (1-based, global).
std::shared_ptr<const LevelCollection> World(int firstLevel, int levels,
                                             const std::vector<int>& taskLevels) {
    std::vector<LevelTaskPair> pairs;
    for (int i = 0; i < levels; ++i) {
        const int global = firstLevel + i;
        std::shared_ptr<const TaskData> task;
        // A level that isn't listed keeps a null task, which is how a gap between tasks is made:
        // World(1, 10, {3, 8}) gives levels 1 to 10 with tasks on 3 and 8 only.
        for (int level : taskLevels)
            if (level == global)
                task = std::make_shared<const TaskData>(TaskData::Fields{
                    .id = "task_" + std::to_string(global),
                    .textForGameWon = "Build the<br>lantern " + std::to_string(global)});
        pairs.emplace_back(std::make_shared<const LevelScriptableObject>(
                               "l" + std::to_string(global), LevelData()),
                           std::move(task));
    }
    return std::make_shared<const LevelCollection>("world", "", "", SolvaneTheme::World_01,
                                                   std::move(pairs));
}

// The HUD and its popups for a game of level 7 played by a director with recording
// services; the way home is counted.
class PopupTest : public solvane::testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        game = std::make_unique<GameDirector>(GameDirector::Services{nullptr, &analytics});
        // The small red goal matters: clearing a single red item meets it while the green goal of
        // 4 stays open, which gives the out-of-moves test one met and one unmet goal.
        game->InitializeGameState(
            MakeGameInfo(12, {GoalData::ViaColor(1, C::Red), GoalData::ViaColor(4, C::Green)}));
        gameInput.Init(game.get());
        engine::GameObject* object = engine::Resources::Instantiate(HudTemplates::GAME_SCENE_UI);
        ui = object->GetComponent<GameSceneUIManager>();
        ui->SetExitGameScene([this] { ++wentHome; });
        ui->Initialize(*game);
        game->SetPopups(ui);
        Step(FRAME);
    }
    // The HUD goes first, while the director it was initialised with still exists. The input
    // manager then drops its pointer before the director is destroyed.
    void TearDown() override {
        HudFixture::TearDown();
        gameInput.Init(nullptr);
        game.reset();
    }

    template <typename TPopup>
    TPopup* Showing() {
        TPopup* popup = nullptr;
        ui->TryGetShowingElementOfType<TPopup>(popup);
        return popup;
    }
    // Steps frames until the condition holds (at most `seconds`); the time it took.
    template <typename TCondition>
    double StepUntil(TCondition condition, double seconds = 10.0) {
        const double start = engine::Time::ElapsedTimeAsDouble();
        // The condition is tested before the first step, so one that already holds takes 0 seconds
        // and no frame. Running out of time isn't reported as a failure: a caller that depends on
        // the condition has to check it afterwards.
        while (!condition() && engine::Time::ElapsedTimeAsDouble() - start < seconds)
            Step(FRAME);
        return engine::Time::ElapsedTimeAsDouble() - start;
    }
    void StepFor(double seconds) {
        const double until = engine::Time::ElapsedTimeAsDouble() + seconds;
        // Repeated additions of 0.05 can end a hair below the target. The margin keeps such a
        // rounding error from adding a whole extra frame, so 0.2 seconds stays 4 steps.
        while (engine::Time::ElapsedTimeAsDouble() < until - 1e-9)
            Step(FRAME);
    }

    RecordingAnalytics analytics;
    std::unique_ptr<GameDirector> game;
    GameInputManager gameInput;
    int wentHome = 0;
};

TEST_F(PopupTest, ObjectivesCloseTwoSecondsAfterAnimatingInOrAtATapWhileShown) {
    struct Case {
        const char* name;
        bool tapWhileAnimatingIn;
        bool tapWhenShown;
        double closesAfterShown;  // seconds from fully in to the start of the animate-out
    };
    const Case cases[] = {
        {"untouched: two seconds", false, false, 2.0},
        {"a tap while it animates in does nothing", true, false, 2.0},
        {"a tap once it is shown closes it at once", false, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int started = 0;
        ui->OpenObjectivesPopup([&] { ++started; });
        EXPECT_EQ(Showing<ObjectivesPopup>(), nullptr) << "shown from the next frame";
        Step(FRAME);
        ObjectivesPopup* popup = Showing<ObjectivesPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->State(), State::AnimatingIn);
        EXPECT_EQ(popup->Goals()->CurrentGoalDisplays().size(), 2u) << "the game's goals";
        if (c.tapWhileAnimatingIn)
            popup->OnCloseButton();
        StepUntil([&] { return popup->IsAnimatedIn(); });
        ASSERT_TRUE(popup->IsAnimatedIn());
        if (c.tapWhenShown)
            popup->OnCloseButton();
        // Measures from fully in to the first frame of leaving that state. After a tap the state
        // has already changed, or changes within one frame, so the expected time is 0.
        const double shown = StepUntil([&] { return !popup->IsAnimatedIn(); });
        EXPECT_NEAR(shown, c.closesAfterShown, FRAME + 1e-6);
        EXPECT_EQ(started, 0) << "the game starts when the popup has animated out";
        StepUntil([&] { return started > 0; }, 1.0);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(Showing<ObjectivesPopup>(), nullptr);
        // Three seconds outlast the two second wait, so a timer left running after an early tap
        // would show up as a second start.
        StepFor(3.0);
        EXPECT_EQ(started, 1) << "the cancelled wait starts nothing later";
    }
}

TEST_F(PopupTest, TheObjectivesPopupStartsTheDirectorsGameOnce) {
    game->ShowObjectivesThenStart();
    StepFor(4.0);
    EXPECT_TRUE(game->IsRunningGame());
    EXPECT_EQ(gameInput.CurrentInputMode(), GameInputMode::NotInitialized)
        << "no board: the mode reads NotInitialized";
    EXPECT_EQ(Played("PopUp_IncomingMission"), 1u);
}

TEST_F(PopupTest, TheWonPopupGoesHomeFourSecondsAfterItOpensEvenWhenClosed) {
    const LevelController catalogue({World(1, 10, {3, 8, 10})});
    struct Case {
        const char* name;
        int level;
        bool closeEarly;
        const char* task;
        float progress;
        bool complete;
    };
    // The meter shows how far the level lies between the previous task and the next one, with
    // tasks on levels 3, 8 and 10. Level 5 gives (5 - 3) / (8 - 3) = 2/5, level 8 gives 5/5 and
    // level 10 gives (10 - 8) / (10 - 8) = 1. Before the first task the count starts at 0, so
    // level -1, taken as level 1, gives 1/3.
    const Case cases[] = {
        {"between two tasks", 5, false, "Build the\nlantern 8", 2.0f / 5.0f, false},
        {"closed at once, still home on time", 5, true, "Build the\nlantern 8", 2.0f / 5.0f, false},
        {"on the task's own level the meter fills", 8, false, "Build the\nlantern 8", 1.0f, true},
        {"the world's last level with a task", 10, false, "Build the\nlantern 10", 1.0f, true},
        {"a game outside the saga shows as level 1", -1, false, "Build the\nlantern 3", 1.0f / 3.0f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wentHome = 0;
        auto values = std::make_shared<GameWonPopup::InitValues>();
        values->levelJustFinished = c.level;
        values->catalogue = &catalogue;
        // A fresh way home per case: the manager leaves only once.
        int home = 0;
        values->exitGameScene = [&home] { ++home; };
        ui->BlockerQueue().QueueBlockerFromPrefab(
            UIBlockerTemplate::FromResource(GameSceneUIManager::GAME_WON_POPUP), values);
        Step(FRAME);
        GameWonPopup* popup = Showing<GameWonPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_NEAR(popup->Progress(), c.progress, 1e-5f);
        EXPECT_EQ(popup->IsComplete(), c.complete);
        if (c.closeEarly) {
            StepUntil([&] { return popup->IsAnimatedIn(); });
            ui->CloseCurrentBlocker();
            StepUntil([&] { return Showing<GameWonPopup>() == nullptr; }, 1.0);
            EXPECT_EQ(Showing<GameWonPopup>(), nullptr);
        }
        // The popup opened about one frame ago, so 3.9 seconds stop at about 3.95, just short of
        // four. An early close has already spent time on both animations, hence the shorter 3.4;
        // those animations must together take less than about 0.55 seconds or the check would come
        // too late.
        StepFor(3.9 - (c.closeEarly ? 0.5 : 0.0));
        EXPECT_EQ(home, 0) << "not before four seconds";
        // Crosses the four second mark: about 3.95 + 0.2 = 4.15 untouched, and 3.45 + 0.7 = 4.15
        // plus the animation time after an early close.
        StepFor(c.closeEarly ? 0.7 : 0.2);
        EXPECT_EQ(home, 1);
        // Going home doesn't remove the popup here, as the callback only counts. It is sent out so
        // that the next case finds its own popup and not this one.
        if (GameWonPopup* still = Showing<GameWonPopup>())
            still->AnimateOut(true, nullptr);
        Step(FRAME);
    }
}

TEST_F(PopupTest, AWonLevelAfterTheWorldsLastTaskStillGoesHome) {
    solvane::testing::ExpectLog noTask(engine::LogLevel::Error, "Cannot find a target TaskData");
    const LevelController catalogue({World(1, 10, {3, 8})});
    auto values = std::make_shared<GameWonPopup::InitValues>();
    values->levelJustFinished = 9;
    values->catalogue = &catalogue;
    values->exitGameScene = ui->ExitGameSceneAction();
    engine::ScopedLogCapture capture;
    ui->BlockerQueue().QueueBlockerFromPrefab(
        UIBlockerTemplate::FromResource(GameSceneUIManager::GAME_WON_POPUP), values);
    Step(FRAME);
    bool named = false;
    for (const auto& line : capture->lines)
        named = named || line.message.find(
                             "Cannot find a target TaskData. Most likely you "
                             "forget to assign one for the last level of world "
                             "1. Double check?") != std::string::npos;
    EXPECT_TRUE(named);
    StepFor(4.1);
    EXPECT_EQ(wentHome, 1);
}

TEST_F(PopupTest, AWonPopupWhoseSceneIsGoneLeadsNowhere) {
    game->StartGame();
    game->DoGameWon();
    Step(FRAME);
    ASSERT_NE(Showing<GameWonPopup>(), nullptr);
    StepFor(1.0);
    // Destroys the UI one second in, with three seconds of the popup's wait still to go. The next
    // four seconds pass the moment at which it would have gone home, and ui must not be used after
    // this.
    engine::Object::DestroyImmediate(ui->GetGameObject());
    StepFor(4.0);
    EXPECT_EQ(wentHome, 0);
}

TEST_F(PopupTest, ClosingTheOutOfMovesPopupGoesHomeOnce) {
    game->StartGame();
    game->BoardItemCleared(BoardItemType::ClassicDiz, C::Red, false);
    game->DoGameLost();
    Step(FRAME);
    OutOfMovesPopup* popup = Showing<OutOfMovesPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Goals()->CurrentGoalDisplays().at(0)->ShowsCheckMark()) << "met";
    EXPECT_FALSE(popup->Goals()->CurrentGoalDisplays().at(1)->ShowsCheckMark());
    EXPECT_EQ(Played("PopUp_OutOfMoves"), 1u);
    StepFor(5.0);
    EXPECT_EQ(wentHome, 0) << "it waits for the player";
    popup->OnCloseButton();
    EXPECT_EQ(wentHome, 1);
    popup->OnCloseButton();
    ui->ExitGameScene();
    EXPECT_EQ(wentHome, 1) << "home once";
}

TEST_F(PopupTest, ExitingThroughSettingsEndsTheLevelWithoutAResult) {
    bool ended = false;
    game->GameEnded().Add([&](bool) { ended = true; });
    game->StartGame();
    ui->OpenSettingsPopup();
    Step(FRAME);
    SettingsPopup* popup = Showing<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    // An empty version would let the text check pass on the bare prefix.
    ASSERT_FALSE(BuildMetadata::Version().empty());
    EXPECT_EQ(popup->VersionText()->GetText(), "VERSION: " + BuildMetadata::Version());
    popup->Exit();
    EXPECT_EQ(wentHome, 1);
    EXPECT_FALSE(game->IsRunningGame());
    EXPECT_FALSE(ended) << "no win or loss";
    EXPECT_EQ(analytics.ends, std::vector<LevelEndReason>{LevelEndReason::ExitToMenu});
    game->DoGameWon();
    EXPECT_FALSE(ended) << "a result on its way is ignored";
}

TEST_F(PopupTest, SettingsTogglesShowAndStoreThePlayersSettings) {
    // Stored before the popup opens, so the toggle has it to show. The settings expected to be on
    // have nothing stored by this test.
    engine::PlayerPrefs::SetInt("settings_music_on", 0);
    ui->OpenSettingsPopup();
    Step(FRAME);
    SettingsPopup* popup = Showing<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* name;
        const char* key;
        bool shownAtFirst;
    };
    const Case cases[] = {
        {"sound", "settings_sound_on", true},
        {"music, stored off", "settings_music_on", false},
        {"vibration", "settings_vibration_on", true},
        {"diorama", "settings_diorama_on", true},
    };
    std::vector<SettingsToggle*> toggles;
    popup->GetGameObject()->GetComponentsInChildren(toggles);
    // Cases and toggles are paired by index, so the toggles must come out of the hierarchy as
    // sound, music, vibration, diorama. The count is asserted first because the loop indexes up to
    // 3.
    ASSERT_EQ(toggles.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::Toggle* control = toggles[i]->ToggleInstance();
        EXPECT_EQ(control->IsOn(), c.shownAtFirst);
        control->SetIsOn(!c.shownAtFirst);
        // The fallback of -1 tells a missing key from a stored 0. Sound, for example, is shown on,
        // is switched off and must then read 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), c.shownAtFirst ? 0 : 1);
        EXPECT_EQ(toggles[i]->PlayerSetting().IsOn(), !c.shownAtFirst);
    }
}

TEST_F(PopupTest, WebLinksOpenOverHttpsOnlyOnAValidConfiguredHost) {
    auto device = std::make_shared<engine::RecordingDevice>();
    // Replaces the engine's device for the length of the test, so links are recorded and no
    // browser opens. The test keeps its own pointer to read the record.
    engine::ScopedDevice scopedDevice(device);
    struct Case {
        const char* name;
        const char* host;      // null: unset
        const char* termsUrl;  // "" when no link opens
    };
    const Case cases[] = {
        {"no host set", nullptr, ""},
        {"a plain host", "play.solvane.example", "https://play.solvane.example/terms/"},
        {"with a port", "localhost:8443", "https://localhost:8443/terms/"},
        {"a scheme is refused", "http://evil.example", ""},
        {"a path is refused", "evil.example/x?y", ""},
        {"a user part is refused", "me@evil.example", ""},
        {"a bad port is refused", "host.example:99999", ""},
        {"an empty label is refused", "host..example", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.host)
            ::setenv(WebLinks::HOST_SETTING, c.host, 1);
        else
            ::unsetenv(WebLinks::HOST_SETTING);
        // The device's count runs on across cases, so each case compares with the value before its
        // own call.
        const std::size_t before = device->Count("OpenUrl");
        WebLinks::Open(WebLinks::TERMS_OF_SERVICE_PATH);
        if (*c.termsUrl) {
            ASSERT_EQ(device->Count("OpenUrl"), before + 1);
            EXPECT_EQ(device->LastArguments("OpenUrl").at(0), c.termsUrl);
        } else {
            EXPECT_EQ(device->Count("OpenUrl"), before);
        }
    }
    ::setenv(WebLinks::HOST_SETTING, "play.solvane.example", 1);
    EXPECT_EQ(WebLinks::PageUrl(WebLinks::PRIVACY_POLICY_PATH),
              "https://play.solvane.example/privacy/");
    ::unsetenv(WebLinks::HOST_SETTING);
}

}  // namespace
