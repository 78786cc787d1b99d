/*
 * Checks how a camera maps points between world, screen, viewport and frame, which camera counts
 * as the main one, and how an output size is cut down to a given shape. The camera tests share the
 * static screen size, fixed by the fixture at 540 by 960, since the mappings that take no frame
 * size read it. Tests that pass a frame size of their own get a projection whose y runs down,
 * while screen y runs up. The aspect test needs no engine objects and so uses no fixture.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Screen;
using engine::ScreenSize;
using engine::Vector2;
using engine::Vector3;

// The screen size is static and would outlast a test, so it is set once the base fixture is up and
// put back to the default before the base goes down.
class CameraTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize({540, 960});
    }
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_SIZE);
        EngineFixture::TearDown();
    }
};

// The tolerance is absolute, a thousandth on each axis. A NaN in any coordinate fails its
// comparison, so it can't pass as close.
bool Close(const Vector3& a, const Vector3& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
           std::abs(a.z - b.z) < 1e-3f;
}

TEST_F(CameraTest, WorldAndScreenPointsMapBothWays) {
    // Size 5 on a 960-pixel-high screen: 96 pixels a unit.
    Camera* camera = solvane::testing::AddCamera(5.0f, Color::Black(), {2.0f, 1.0f, -10.0f});
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // One unit right of the camera is 270 + 96 = 366. The left edge is 270 / 96 = 2.8125 units
    // from the middle, so x = 2 - 2.8125 = -0.8125. Screen z is the distance in front of the
    // camera: 5 - (-10) = 15.
    const Case cases[] = {
        {{2.0f, 1.0f, 0.0f}, {270.0f, 480.0f, 10.0f}},     // the camera's point: the centre
        {{3.0f, 2.0f, 0.0f}, {366.0f, 576.0f, 10.0f}},     // up and right
        {{-0.8125f, -4.0f, 5.0f}, {0.0f, 0.0f, 15.0f}},    // bottom-left corner
        {{4.8125f, 6.0f, -10.0f}, {540.0f, 960.0f, 0.0f}}  // top-right corner
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Close(camera->WorldToScreenPoint(c.world), c.screen))
            << c.world.x << ", " << c.world.y;
        EXPECT_TRUE(Close(camera->ScreenToWorldPoint(c.screen), c.world))
            << c.screen.x << ", " << c.screen.y;
    }
    // Viewport x and y run from 0 to 1, but z is still a distance in units: 10 in front of a
    // camera at -10 is world z 0.
    EXPECT_TRUE(Close(camera->ViewportToWorldPoint({0.0f, 0.0f, 10.0f}), {-0.8125f, -4.0f, 0.0f}));
    EXPECT_TRUE(Close(camera->WorldToViewportPoint({4.8125f, 6.0f, 0.0f}), {1.0f, 1.0f, 10.0f}));
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
}

TEST_F(CameraTest, FramePixelsRunDownwardAndFollowTheFrameSize) {
    Camera* camera = solvane::testing::AddCamera(2.0f, Color::Black(), {0.0f, 0.0f, -10.0f});
    const engine::CameraProjection small = camera->Projection(100, 200);  // 50 px a unit
    // The frame's middle is (50, 100), so one unit up gives y = 100 - 50 = 50 here and 100 + 50 =
    // 150 on the screen.
    const Vector2 up = small.WorldToFrame({1.0f, 1.0f});
    EXPECT_FLOAT_EQ(up.x, 100.0f);
    EXPECT_FLOAT_EQ(up.y, 50.0f);
    const Vector2 screen = small.WorldToScreen({1.0f, 1.0f});
    EXPECT_FLOAT_EQ(screen.y, 150.0f);
    // The view keeps its height in units whatever the frame's size.
    const engine::CameraProjection big = camera->Projection(1080, 1920);
    // Size is half the height: 1920 / (2 * 2) = 480. World y 2 is then the top edge, frame y 0.
    EXPECT_FLOAT_EQ(big.pixelsPerUnit, 480.0f);
    EXPECT_FLOAT_EQ(big.WorldToFrame({0.0f, 2.0f}).y, 0.0f);
}

TEST_F(CameraTest, OrthographicSizeMustBePositiveAndFinite) {
    Camera* camera = solvane::testing::AddCamera(5.0f, Color::Black());
    // NaN compares false with everything, so a plain test for "zero or less" would let it through.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY})
        EXPECT_THROW(camera->SetOrthographicSize(bad), engine::ArgumentOutOfRangeException);
    // A refused value must leave the old size in place.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = engine::GameObject::Create("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), untagged);
    Camera* tagged = solvane::testing::AddCamera(5.0f, Color::Black());
    // The tagged camera wins although the untagged one was there first.
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), untagged);
    // The component is still enabled here; its inactive object is enough to rule it out.
    untagged->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(ScreenTest, FitToAspectKeepsTheShapeInAnyOutput) {
    struct Case {
        ScreenSize output;
        ScreenSize fitted;
    };
    const ScreenSize portrait{540, 960};
    // The fitted size is the largest of the wanted shape inside the output, in whole pixels: 1080
    // * 540 / 960 = 607.5, rounded to 608.
    const Case cases[] = {
        {{540, 960}, {540, 960}},      // exact
        {{1080, 1920}, {1080, 1920}},  // exact, larger
        {{1920, 1080}, {608, 1080}},   // landscape window: bars left and right
        {{540, 1200}, {540, 960}},     // taller: bars above and below
        {{1000, 960}, {540, 960}},    {{0, 960}, {0, 960}},  // minimised: nothing to fit
    };
    for (const Case& c : cases) {
        const ScreenSize fitted = Screen::FitToAspect(c.output, portrait);
        EXPECT_EQ(fitted.width, c.fitted.width) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.output.width << "x" << c.output.height;
    }
}

}  // namespace
