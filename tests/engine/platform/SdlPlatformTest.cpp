/*
 * Events are pushed onto SDL's process-wide queue, a frame is run with Step or Run, and the tests
 * then look at what arrived in the application, in the registered sinks and in the drawn pixels.
 * The fixture attaches an offscreen platform to the application that the engine fixture provides,
 * so the platform has to come up after the application and go away before it. Sinks are registered
 * by raw pointer and live on the test's stack, so a test takes them out again before it ends. One
 * test swaps the offscreen platform for a windowed one and checks the frame size against the
 * window's shape.
 */
#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/IPlatformInputSink.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::PlatformSettings;
using engine::SdlPlatform;

class RecordingSink : public engine::IPlatformInputSink {
public:
    void HandleSdlEvent(const SDL_Event& event) override { types.push_back(event.type); }
    std::vector<Uint32> types;
};

// SDL_PushEvent copies the event into the queue, so the by-value parameter may die on return. It
// gives 1 when queued, 0 when an event filter dropped it and a negative number on error. A failed
// ASSERT leaves just this helper, not the calling test.
void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event OfType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

class SdlPlatformTest : public solvane::testing::EngineFixture {
protected:
    // The base fixture runs first because Attach needs its `app`.
    void SetUp() override {
        EngineFixture::SetUp();
        PlatformSettings settings;
        settings.offscreen = true;
        settings.window.size = {90, 160};
        platform = std::make_unique<SdlPlatform>(settings);
        platform->Attach(*app);
    }
    // The reverse of SetUp: the platform goes while the application it was attached to still
    // exists.
    void TearDown() override {
        platform.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, QuitAndFocusEventsReachTheApplication) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Step();
    EXPECT_FALSE(app->IsFocused());
    // Focus is regained before the background event, so the later loss of focus must come from
    // that event and is not left over from the first one.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Step();
    EXPECT_TRUE(app->IsFocused());
    Push(OfType(SDL_APP_WILLENTERBACKGROUND));
    Step();
    EXPECT_FALSE(app->IsFocused());
    EXPECT_FALSE(app->QuitRequested());
    Push(OfType(SDL_QUIT));
    Step();
    EXPECT_TRUE(app->QuitRequested());
}

// The window event sits between the pointer events to show that it is held back from the sinks,
// while the order of the others is kept. `first` is added twice yet must hear each event once.
TEST_F(SdlPlatformTest, PointerAndKeyEventsGoToTheSinksOnly) {
    RecordingSink first;
    RecordingSink second;
    platform->AddInputSink(&first);
    platform->AddInputSink(&second);
    platform->AddInputSink(&first);  // once is enough
    Push(OfType(SDL_MOUSEBUTTONDOWN));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(OfType(SDL_FINGERMOTION));
    Push(OfType(SDL_KEYDOWN));
    Step();
    const std::vector<Uint32> expected{SDL_MOUSEBUTTONDOWN, SDL_FINGERMOTION, SDL_KEYDOWN};
    EXPECT_EQ(first.types, expected);
    EXPECT_EQ(second.types, expected);

    platform->RemoveInputSink(&first);
    Push(OfType(SDL_MOUSEBUTTONUP));
    Step();
    EXPECT_EQ(first.types.size(), 3u);
    EXPECT_EQ(second.types.back(), SDL_MOUSEBUTTONUP);
    // The platform outlives this local sink and would be left with a dangling pointer.
    platform->RemoveInputSink(&second);
}

TEST_F(SdlPlatformTest, ManualClockRunsExactFramesWithoutWaitingAndDraws) {
    app->SetTargetFrameRate(30);
    solvane::testing::AddCamera(1.0f, engine::Color::Red());
    EXPECT_EQ(platform->Run(*app, 6), 6);
    EXPECT_EQ(engine::Time::FrameCount(), 6);
    // Six frames at 30 a second are 6 / 30 = 0.2 seconds of engine time, however long the test
    // really took.
    EXPECT_NEAR(engine::Time::ElapsedTime(), 0.2f, 1e-5f);
    EXPECT_EQ(engine::Screen::Width(), 90);
    EXPECT_EQ(engine::Screen::Height(), 160);

    // A screenshot asked for by name lands in the data folder after the next frame.
    engine::ScreenCapture::CaptureScreenshot("shot.png");
    EXPECT_EQ(platform->Run(*app, 1), 1);
    solvane::testing::PngImage shot(app->PersistentDataPath() / "shot.png");
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_TRUE(solvane::testing::Near(shot.At(45, 80), {255, 0, 0}));
}

// The quit is queued before Run, so the first frame reads it. That frame still counts, which gives
// 1 and not 0.
TEST_F(SdlPlatformTest, RunStopsWhenAQuitIsAsked) {
    Push(OfType(SDL_QUIT));
    EXPECT_EQ(platform->Run(*app, 100), 1);
}

// The throwing sink is registered first, so `after` hears the event only if the exception is
// caught around the single sink and not around the whole round.
TEST_F(SdlPlatformTest, AnExceptionInASinkIsLoggedAndTheOthersStillHearTheEvent) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Input event: boom");
    struct Thrower : engine::IPlatformInputSink {
        void HandleSdlEvent(const SDL_Event&) override {
            throw engine::InvalidOperationException("boom");
        }
    } thrower;
    RecordingSink after;
    platform->AddInputSink(&thrower);
    platform->AddInputSink(&after);
    engine::ScopedLogCapture capture;
    Push(OfType(SDL_MOUSEMOTION));
    Step();
    EXPECT_EQ(after.types.size(), 1u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "boom"));
    platform->RemoveInputSink(&thrower);
    platform->RemoveInputSink(&after);
}

// A real window, on whatever video driver is set (the tests use SDL's dummy
// driver, which still gives a window surface for the software renderer).
TEST_F(SdlPlatformTest, WindowedPlatformDrawsAPortraitFrame) {
    // The fixture's offscreen platform is released first, so that two platforms never share SDL at
    // once.
    platform.reset();
    std::unique_ptr<SdlPlatform> windowed;
    try {
        windowed = std::make_unique<SdlPlatform>(PlatformSettings{});
    } catch (const engine::InvalidOperationException& noDisplay) {
        // A machine that cannot open a window skips the test instead of failing it.
        GTEST_SKIP() << noDisplay.what();
    }
    windowed->Attach(*app);
    solvane::testing::AddCamera(1.0f, engine::Color::Blue());
    EXPECT_EQ(windowed->Run(*app, 2), 2);
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
    const auto path = dataDir / "window.png";
    ASSERT_TRUE(windowed->GetRenderer().SaveScreenshot(path));
    solvane::testing::PngImage shot(path);
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_TRUE(solvane::testing::Near(shot.At(270, 480), {0, 0, 255}));

    // A wider window: the frame keeps its shape at the window's height.
    auto& window = dynamic_cast<engine::SdlRenderer&>(windowed->GetRenderer());
    SDL_SetWindowSize(window.Window(), 1080, 1000);
    EXPECT_EQ(windowed->Run(*app, 2), 2);
    // The frame keeps the 540 to 960 shape, a ratio of 0.5625. At a height of 1000 that makes
    // 562.5, rounded up to 563, so the rest of the 1080 wide window is not part of the frame.
    EXPECT_EQ(engine::Screen::Width(), 563);
    EXPECT_EQ(engine::Screen::Height(), 1000);
}

}  // namespace
