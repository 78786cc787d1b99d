/*
 * Checks the order in which the application delegate starts its services and how it passes on
 * changes of focus. Recording services and a focus listener write into one shared log, so the
 * order across both can be compared as a list of strings. The services must be set before the
 * delegate's first Instance call, because waking it is what starts them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "flow/scenes/ApplicationDelegate.h"
#include "flow/scenes/ApplicationServices.h"
#include "foundation/logging/DummyReporter.h"
#include "foundation/logging/ErrorReporter.h"
#include "tests/support/EngineFixture.h"

namespace {

// Writes each call the delegate makes into a shared log.
class RecordingServices final : public ApplicationServices {
public:
    explicit RecordingServices(std::vector<std::string>& log) : _log(log) {}

    std::shared_ptr<IErrorReporter> CreateCrashReporter() override {
        _log.push_back("crash reporter");
        reporter = std::make_shared<ErrorReporter::DummyReporter>();
        return reporter;
    }
    void InitExceptionSurfacer(float shakeThreshold) override {
        // The cast drops the fraction so that a threshold of 2 is logged as "surfacer 2";
        // to_string on the float would give 2.000000.
        _log.push_back("surfacer " + std::to_string(static_cast<int>(shakeThreshold)));
    }
    void AttachAttribution(engine::GameObject& holder) override {
        _log.push_back("attribution on " + holder.Name());
        attributionParent = holder.Parent();
    }
    void InitAnalytics() override {
        // The frame rate and the tweens come after analytics.
        _log.push_back("analytics, frame rate " +
                       std::to_string(engine::Application::Current()->TargetFrameRate()));
    }
    void TrackAppOpened(float) override {
        // Reads as guarded only if a tween manager exists and has both settings on; a missing
        // manager is logged as unguarded and isn't dereferenced.
        const engine::TweenManager* tweens = engine::TweenManager::Instance();
        _log.push_back(
            std::string("opened, tweens ") +
            (tweens && tweens->StopsTweensOfDestroyedTargets() && tweens->KillsTweensOnSceneLoad()
                 ? "guarded"
                 : "unguarded") +
            ", frame rate " + std::to_string(engine::Application::Current()->TargetFrameRate()));
    }
    void TrackAppBackgrounded() override { _log.push_back("backgrounded"); }

    std::shared_ptr<IErrorReporter> reporter;
    engine::GameObject* attributionParent = nullptr;

private:
    std::vector<std::string>& _log;
};

class ApplicationDelegateTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ErrorReporter::ResetForTesting();
        // Not the delegate's rate, so its setting shows.
        app->SetTargetFrameRate(30);
        services = std::make_shared<RecordingServices>(log);
        ApplicationDelegate::UseServices(services);
        // Listens before the delegate is woken, so no focus change is missed. The handler captures
        // the fixture, which is why TearDown has to remove it.
        focus = ApplicationDelegate::ApplicationFocusEvent().Add([this](bool focused) {
            log.push_back(focused ? "focus event on" : "focus event off");
        });
    }
    void TearDown() override {
        ApplicationDelegate::ApplicationFocusEvent().Remove(focus);
        ApplicationDelegate::UseServices(nullptr);
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    std::vector<std::string> log;
    std::shared_ptr<RecordingServices> services;
    engine::EventHandle focus = 0;
};

TEST_F(ApplicationDelegateTest, StartsTheServicesInOrderWhenItFirstWakes) {
    // The first call wakes the delegate. The rate is still the fixture's 30 when analytics starts
    // and 60 when the opening is tracked, which places the change of rate between the two steps.
    ApplicationDelegate* delegate = ApplicationDelegate::Instance();
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "crash reporter",
                       "surfacer 2",
                       "attribution on Adjust",
                       "analytics, frame rate 30",
                       "opened, tweens guarded, frame rate 60",
                   }));
    EXPECT_EQ(services->attributionParent, delegate->GetGameObject());
    const auto& reporters = ErrorReporter::CurrentReporters();
    EXPECT_NE(std::find(reporters.begin(), reporters.end(), services->reporter), reporters.end())
        << "the crash reporter hears handled exceptions";
}

TEST_F(ApplicationDelegateTest, ALostFocusIsTrackedBeforeTheEvent) {
    ApplicationDelegate::Instance();
    // Drops the start-up entries so that only the focus changes are compared. Losing focus reports
    // to the services first, and gaining it reports nothing to them.
    log.clear();
    app->NotifyFocus(false);
    app->NotifyFocus(true);
    EXPECT_EQ(log, (std::vector<std::string>{"backgrounded", "focus event off", "focus event on"}));
}

TEST_F(ApplicationDelegateTest, WithoutServicesItStartsAndDoesNothingMore) {
    // Takes away the services set in SetUp while the delegate hasn't yet been woken. The frame
    // rate is set and the focus event raised all the same.
    ApplicationDelegate::UseServices(nullptr);
    ApplicationDelegate* delegate = ApplicationDelegate::Instance();
    ASSERT_NE(delegate, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app->TargetFrameRate(), ApplicationDelegate::TARGET_FRAME_RATE);
    app->NotifyFocus(false);
    EXPECT_EQ(log, std::vector<std::string>{"focus event off"});
}

}  // namespace
