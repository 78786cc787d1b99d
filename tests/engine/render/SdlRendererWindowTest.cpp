/*
 * Checks which video drivers count as showing nothing, how a resized window is brought back to the
 * portrait shape, and that a resize event really leads to that correction. The first two parts
 * call static functions with tables of cases and open no window. The last builds a platform,
 * resizes its real window and hands the platform an event, and is skipped where the platform
 * cannot be created.
 */
#include <SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/SdlPlatform.h"
#include "tests/support/EngineFixture.h"

#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"

namespace {

using engine::ScreenSize;
using engine::SdlRenderer;

TEST(SdlRendererWindow, AFallbackDriverThatShowsNothingIsNoDisplay) {
    struct Case {
        const char* name;
        std::string driver;
        std::string requested;
        bool invisible;
    };
    // A driver without a picture counts as invisible only when it was not asked for: "offscreen"
    // is accepted for the list "x11,offscreen" but not for "wayland".
    const Case cases[] = {
        {"a real display", "x11", "", false},
        {"wayland", "wayland", "", false},
        {"fallen back to offscreen", "offscreen", "", true},
        {"fallen back to dummy", "dummy", "", true},
        {"a headless run that asks for dummy", "dummy", "dummy", false},
        {"asked for among others", "offscreen", "x11,offscreen", false},
        {"asked for another that failed", "offscreen", "wayland", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SdlRenderer::IsInvisibleDriver(c.driver, c.requested), c.invisible);
    }
}

TEST(SdlRendererWindow, AResizedWindowKeepsThePortraitShape) {
    const ScreenSize portrait{540, 960};
    struct Case {
        const char* name;
        ScreenSize before;
        ScreenSize after;
        ScreenSize kept;
    };
    // The side that changed more leads. From 540x960 to 720x970 the width moved by 180 and the
    // height by 10, so the height becomes 720 * 960 / 540 = 1280.
    const Case cases[] = {
        {"wider: the height follows", {540, 960}, {720, 970}, {720, 1280}},
        {"taller: the width follows", {540, 960}, {545, 1280}, {720, 1280}},
        {"smaller", {720, 1280}, {720, 640}, {360, 640}},
        {"already in shape", {540, 960}, {270, 480}, {270, 480}},
        {"an empty window is left alone", {540, 960}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenSize kept = SdlRenderer::AspectKeepingSize(c.before, c.after, portrait);
        EXPECT_EQ(kept.width, c.kept.width);
        EXPECT_EQ(kept.height, c.kept.height);
    }
}

class SdlWindowResizeTest : public solvane::testing::EngineFixture {};

TEST_F(SdlWindowResizeTest, APlayersResizeIsTurnedBackIntoPortrait) {
    std::unique_ptr<engine::SdlPlatform> platform;
    try {
        platform = std::make_unique<engine::SdlPlatform>(engine::PlatformSettings{});
    } catch (const engine::InvalidOperationException& noDisplay) {
        GTEST_SKIP() << noDisplay.what();
    }
    auto& window = dynamic_cast<SdlRenderer&>(platform->GetRenderer());
    SDL_SetWindowSize(window.Window(), 1080, 1000);
    // The event is built by hand, so the result does not wait for SDL's queue. Its data fields
    // carry the new width and height, and 1080 wide asks for 1080 * 960 / 540 = 1920 high.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    resized.window.data1 = 1080;
    resized.window.data2 = 1000;
    platform->HandleEvent(resized);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Window(), &width, &height);
    EXPECT_EQ(width, 1080);
    EXPECT_EQ(height, 1920);
}

}  // namespace
