#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color32;

constexpr const char* ARROW = "Sprites/Shapes/Arrow";
constexpr Color32 BLACK{0, 0, 0};
constexpr Color32 WHITE{255, 255, 255};

// Sprites turned by whole quarter turns land on the screen as axis-aligned
// rectangles, which the software renderer must still draw turned: an arrow
// that points right, turned, points where its turn says. 400 x 800 pixels,
// orthographic size 4: 100 pixels a unit, the arrow one unit wide.
class QuarterTurnSpriteRenderTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{400, 800});
        solvane::testing::AddCamera(4.0f, engine::Color::Black());
    }
    void TearDown() override {
        renderer.reset();
        EngineFixture::TearDown();
    }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(QuarterTurnSpriteRenderTest, AnArrowTurnedByQuarterTurnsPointsWhereItsTurnSays) {
    struct Case {
        const char* name;
        float degrees;
        float scaleY;
        // Where, from the arrow's centre, its head shows and where nothing does.
        engine::Vector2 head;
        engine::Vector2 clear;
    };
    constexpr float D = 0.1875f;
    const Case cases[] = {
        {"a quarter turn left points up", 90.0f, 1.0f, {-D, D}, {-D, -D}},
        {"a quarter turn right points down", -90.0f, 1.0f, {D, -D}, {D, D}},
        {"a half turn points left", 180.0f, 1.0f, {-D, -D}, {D, -D}},
        {"mirrored and turned right points down", -90.0f, -1.0f, {-D, -D}, {-D, D}},
    };
    float x = -1.5f;
    for (const Case& c : cases) {
        auto* arrow = solvane::testing::AddSprite(c.name, ARROW, {x, 0.0f, 0.0f});
        arrow->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
        arrow->GetTransform()->SetLocalScale({1.0f, c.scaleY, 1.0f});
        x += 1.0f;
    }
    engine::DrawPass pass;
    Step();
    pass.Render(*renderer);
    const auto path = dataDir / "turned.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    solvane::testing::PngImage image(path);
    ASSERT_TRUE(image.IsLoaded());
    x = -1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pixel = [&](engine::Vector2 offset) {
            return image.At(static_cast<int>(200.0f + 100.0f * (x + offset.x)),
                            static_cast<int>(400.0f - 100.0f * offset.y));
        };
        EXPECT_TRUE(solvane::testing::Near(pixel(c.head), WHITE))
            << solvane::testing::Describe(pixel(c.head));
        EXPECT_TRUE(solvane::testing::Near(pixel(c.clear), BLACK))
            << solvane::testing::Describe(pixel(c.clear));
        x += 1.0f;
    }
}

}  // namespace
