/*
 * Runs the real home scene through scene switches, frames and simulated taps, and checks which
 * world page it opens on, when the play button works and when a finished world slides on to the
 * next. ComeHome writes the stored progress, builds the progression controller from it, registers
 * the scenes and switches from an empty game scene to the home scene. The tests then step game
 * time until the loading scene is gone and read the state of the page, the button and the
 * progression. The scene gets a plain pointer to the fixture's progression controller, so the
 * order of teardown matters.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HomeSceneBuilder.h"
#include "app/LoadingSceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/HomeSceneDelegate.h"
#include "flow/scenes/NavigationManager.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/IErrorReporter.h"
#include "home/ProgressionController.h"
#include "home/screen/HomeSceneUIManager.h"
#include "home/screen/HomeScrollController.h"
#include "home/screen/PlayGameButton.h"
#include "home/screen/WorldController.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;

// The shipped catalogue: three worlds of twelve levels.
constexpr int LEVELS_PER_WORLD = 12;

// Keeps the texts of the handled exceptions reported.
class HandledExceptions final : public IErrorReporter {
public:
    // The overloads all keep just the text, so a test sees a report whichever one the code under
    // test picks, but cannot tell them apart by severity or fingerprint.
    void LogHandledException(const std::exception& e) override { messages.emplace_back(e.what()); }
    void LogHandledException(const std::exception& e, const ErrorReporter::Fingerprint&) override {
        messages.emplace_back(e.what());
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel) override {
        messages.emplace_back(e.what());
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel,
                             const ErrorReporter::Fingerprint&) override {
        messages.emplace_back(e.what());
    }
    void SetMaxBreadcrumbs(int) override {}
    void LeaveBreadcrumb(const std::string&) override {}
    void LeaveBreadcrumb(const std::string&, const std::string&,
                         ErrorReporter::BreadcrumbSeverityLevel, ErrorReporter::BreadcrumbType,
                         const ErrorReporter::BreadcrumbData&) override {}
    void SetUser(const std::string&, const std::optional<std::string>&,
                 const std::optional<std::string>&,
                 const std::optional<ErrorReporter::UserExtras>&) override {}

    std::vector<std::string> messages;
};

// Holds what outlives a scene change, such as progress, preferences and collected errors, together
// with pointers into the current home scene.
class HomeScreenTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Reporters are registered globally, so one added by an earlier test would still be
        // listening here.
        ErrorReporter::ResetForTesting();
        // The callback captures this fixture, so its handle is kept and the subscription has to be
        // removed before the fixture goes.
        problems = engine::Log::MessageReceived().Add(
            [this](engine::LogLevel level, std::string_view message, const std::exception*) {
                // Warnings and lower levels pass unrecorded. The tests that expect an empty list
                // are therefore about errors and worse.
                if (level >= engine::LogLevel::Error)
                    errors.emplace_back(message);
            });
    }
    void TearDown() override {
        // Unsubscribes first, so messages logged while the rest is taken down no longer reach this
        // fixture.
        engine::Log::MessageReceived().Remove(problems);
        // The app goes before the progression controller because the home scene was built with a
        // raw pointer to that controller.
        app.reset();
        progression.reset();
        // Some tests complete tasks on this shared instance. Dropping it keeps that progress out
        // of the next test.
        LevelController::ForgetCachedInstance();
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // Comes home from a game with this much won, the home page of `currentWorld` stored.
    void ComeHome(int maxSagaLevelCompleted, int currentWorld, int animatedTo) {
        // Each value is stored as a small JSON record, for example {"_value":13}. All three are
        // written before the controller is built, so that it starts from them.
        engine::PlayerPrefs::SetString(
            ProgressionController::MAX_SAGA_LEVEL_COMPLETED_KEY,
            "{\"_value\":" + std::to_string(maxSagaLevelCompleted) + "}");
        engine::PlayerPrefs::SetString(ProgressionController::MAX_SAGA_LEVEL_ANIMATED_TO_KEY,
                                       "{\"_value\":" + std::to_string(animatedTo) + "}");
        engine::PlayerPrefs::SetString(ProgressionController::CURRENT_WORLD_KEY,
                                       "{\"_value\":" + std::to_string(currentWorld) + "}");
        progression = std::make_unique<ProgressionController>(LevelController::Instance());
        // The scene builder below captures this context by value, but the pointers inside still
        // refer to the cached level controller and the fixture's progression, which must both
        // outlive the scene.
        const SceneContext context{&LevelController::Instance(), progression.get()};
        engine::SceneManager::RegisterScene(NavigationManager::LOADING_SCENE_NAME,
                                            &LoadingSceneBuilder::Build);
        engine::SceneManager::RegisterScene(
            NavigationManager::HOME_SCENE_NAME,
            [context](engine::Scene& scene) { HomeSceneBuilder::Build(scene, context); });
        // An empty scene is enough here: it serves as the place to come home from and as the
        // target when the play button is pressed.
        engine::SceneManager::RegisterScene(NavigationManager::GAME_SCENE_NAME,
                                            [](engine::Scene&) {});
        // Starts in the game scene so that the following switch is a real change of scene under
        // the loading screen.
        engine::SceneManager::LoadScene(NavigationManager::GAME_SCENE_NAME);
        Step();
        NavigationManager::Instance()->SwitchToScene(KeloScene::HomeScene, true);
        // Until the home scene is there, under the loading screen.
        StepUntil([] { return HomeSceneDelegate::Instance() != nullptr; });
        Step();
        home = HomeSceneDelegate::Instance()->UIManager();
        scroll = HomeSceneDelegate::Instance()->GetGameObject()->GetScene()
                     ? engine::Object::FindObjectOfType<HomeScrollController>()
                     : nullptr;
        // The flag includes inactive objects. Between two worlds the button is hidden, and it must
        // still be found so that a test can check that.
        playButton = engine::Object::FindObjectOfType<PlayGameButton>(true);
        ASSERT_NE(playButton, nullptr);
    }

    template <typename Predicate>
    void StepUntil(Predicate done, double limit = 5.0) {
        // The limit counts engine time, which moves with the steps, so a slow machine does not
        // make the wait fail.
        const double until = engine::Time::ElapsedTimeAsDouble() + limit;
        while (!done() && engine::Time::ElapsedTimeAsDouble() < until)
            Step();
        ASSERT_TRUE(done()) << "not within " << limit << " s";
    }
    void StepFor(double seconds) {
        const double until = engine::Time::ElapsedTimeAsDouble() + seconds;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // add one frame too many.
        while (engine::Time::ElapsedTimeAsDouble() < until - 1e-9)
            Step();
    }
    bool LoadingShown() const {
        return engine::SceneManager::GetSceneByName(NavigationManager::LOADING_SCENE_NAME) !=
               nullptr;
    }
    // Looks at the whole parent chain, so a button that is active itself but sits under a hidden
    // parent counts as not shown.
    bool PlayButtonShown() const {
        return playButton && playButton->GetGameObject()->ActiveInHierarchy();
    }
    std::string TitleText() const {
        // Returns the first text whose object is named "Title", or an empty string when there is
        // none, which then fails the comparison with the world's name.
        for (engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>()) {
            if (text->GetGameObject()->Name() == "Title")
                return text->GetText();
        }
        return {};
    }
    Vector2 ScreenCentreOf(const engine::GameObject* object) const {
        const auto* rect = static_cast<const engine::RectTransform*>(object->GetTransform());
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (30,
        // 60) give (20, 40). The result is used as a pointer position, which relies on a canvas
        // whose world units are screen pixels.
        const auto corners = rect->WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void Tap(Vector2 at) {
        // Press and release go into separate frames, so the input code sees a touch begin in one
        // and end in the next.
        engine::PointerInput::Require().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, at);
        Step();
        engine::PointerInput::Require().QueueUp(engine::PointerInput::FIRST_TOUCH_ID, at);
        Step();
    }

    solvane::testing::ScopedResourceRoots roots;
    engine::ScopedPrefsStore prefs;
    // Owned here and not by the scene, so it can still be read after the home scene has gone.
    std::unique_ptr<ProgressionController> progression;
    // This and the next two pointers are looked up by ComeHome and belong to the home scene. They
    // must not be used once that scene is unloaded.
    HomeSceneUIManager* home = nullptr;
    HomeScrollController* scroll = nullptr;
    PlayGameButton* playButton = nullptr;
    std::vector<std::string> errors;
    engine::EventHandle problems = 0;
};

TEST_F(HomeScreenTest, OpensOnTheCurrentWorldWithItsStageAndAPlayButtonForTheNextLevel) {
    // Level 14 is next: world 2's page, world 2's stage of level 13 (its first).
    ComeHome(13, 2, 13);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(scroll, nullptr);
    // Pages count from 0 and worlds from 1, so world 2 is page 1.
    EXPECT_EQ(scroll->CurrentPageIdx(), 1);
    EXPECT_EQ(TitleText(), LevelController::Instance().GetWorldInfo(2).CollectionName());
    // Thirteen won levels are the twelve of world 1 and one of world 2. World 1 therefore shows
    // stage 4, while world 2 still shows stage 0.
    std::vector<int> stages;
    for (WorldController* world : engine::Object::FindObjectsOfType<WorldController>())
        stages.push_back(world->ShownStage());
    // Worlds in page order: the one before is complete, the one after not begun.
    EXPECT_EQ(stages, (std::vector<int>{4, 0, 0}));
    EXPECT_TRUE(PlayButtonShown());
    EXPECT_FALSE(playButton->GetComponent<engine::Button>()->Interactable())
        << "locked while the loading screen covers the scene";
    StepUntil([this] { return !LoadingShown(); });
    EXPECT_TRUE(playButton->GetComponent<engine::Button>()->Interactable());

    // Pressing it starts the next level through the loading scene.
    Tap(ScreenCentreOf(playButton->GetGameObject()));
    // The current scene changes as soon as the switch is requested. The home scene is still loaded
    // at this point, which is why the button can be examined on the next line.
    EXPECT_EQ(NavigationManager::CurrentScene(), KeloScene::GameScene);
    EXPECT_FALSE(playButton->GetComponent<engine::Button>()->Interactable()) << "one press only";
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// World 1's last level carries a task; these visits find it celebrated already.
constexpr const char* LAST_TASK_OF_WORLD_1 = "task_windmill_12";

TEST_F(HomeScreenTest, AFinishedWorldSlidesToTheNextTwoSecondsAfterTheScreenClears) {
    // With the task already completed no card is left to celebrate, so nothing stands between the
    // cleared screen and the wait for the slide.
    LevelController::Instance().CompleteTask(LAST_TASK_OF_WORLD_1);
    // Twelve levels are won but only eleven celebrated, which leaves one step of progress for the
    // home screen to catch up on.
    ComeHome(LEVELS_PER_WORLD, 1, LEVELS_PER_WORLD - 1);
    // World 1 is complete and the next level is 13, in world 2, yet the stored current world is
    // still 1.
    ASSERT_TRUE(progression->IsInBetweenWorlds());
    EXPECT_FALSE(PlayButtonShown()) << "its level lies on the next page";
    StepUntil([this] { return !LoadingShown(); });
    EXPECT_EQ(progression->MaxSagaLevelAnimatedTo(), LEVELS_PER_WORLD)
        << "no task card to tick: the progress counts as celebrated at once";

    // The two waits bracket the delay: the first ends 0.1 s before it is over and the second 0.1 s
    // after.
    StepFor(HomeSceneUIManager::NEW_WORLD_DELAY_SECONDS - 0.1);
    EXPECT_EQ(scroll->CurrentPageIdx(), 0);
    EXPECT_EQ(progression->CurrentWorld(), 1);
    StepFor(0.2);
    // The slide has begun: the new world is stored and the pager free again at once.
    EXPECT_EQ(scroll->CurrentPageIdx(), 1);
    EXPECT_EQ(progression->CurrentWorld(), 2);
    // The page index and the stored world change when the slide starts, not when it ends, so the
    // pager is still moving here.
    EXPECT_TRUE(scroll->SnapControl()->IsSliding());
    EXPECT_TRUE(PlayButtonShown()) << "on the page of its world";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeScreenTest, LeavingDuringTheWaitLeavesTheSlideUndone) {
    LevelController::Instance().CompleteTask(LAST_TASK_OF_WORLD_1);
    // The celebrated level equals the highest won, so the slide is the only thing left to happen.
    ComeHome(LEVELS_PER_WORLD, 1, LEVELS_PER_WORLD);
    StepUntil([this] { return !LoadingShown(); });
    // The player leaves before the slide: the scene goes while its wait runs on.
    NavigationManager::Instance()->SwitchToScene(KeloScene::GameScene, true);
    StepUntil([] { return HomeSceneDelegate::Instance() == nullptr; });
    // Runs a full second past the delay, so a wait that had survived its scene would have fired by
    // now.
    StepFor(HomeSceneUIManager::NEW_WORLD_DELAY_SECONDS + 1.0);
    // Only the progression is read here, because the home scene's objects are gone.
    EXPECT_EQ(progression->CurrentWorld(), 1) << "nothing of the gone scene ran";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeScreenTest, APressThatFindsNoLevelIsReportedAndThePlayerMayPressAgain) {
    // The test keeps its own shared reference in order to read the messages after handing the
    // reporter over.
    auto reporter = std::make_shared<HandledExceptions>();
    ErrorReporter::AddCurrentReporter(reporter);
    ComeHome(5, 1, 5);
    // The button is locked under the loading screen, and the progress may change only after the
    // scene has opened on a valid level.
    StepUntil([this] { return !LoadingShown(); });
    // The progress now points past the catalogue while the button is live.
    progression->SetMaxSagaLevelCompleted(3 * LEVELS_PER_WORLD + 5);
    // With 3 * 12 + 5 = 41 levels won the next would be 42, but the catalogue ends at 36, so the
    // press finds nothing to start.
    Tap(ScreenCentreOf(playButton->GetGameObject()));
    // Comparing the whole list also shows that the press was reported exactly once.
    EXPECT_EQ(reporter->messages, std::vector<std::string>{PlayGameButton::NO_LEVEL_DATA_MESSAGE});
    EXPECT_EQ(NavigationManager::CurrentScene(), KeloScene::HomeScene) << "no switch";
    EXPECT_TRUE(playButton->GetComponent<engine::Button>()->Interactable())
        << "the screen stays usable";
}

}  // namespace
