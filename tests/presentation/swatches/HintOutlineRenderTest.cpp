/*
 * Draws a hint outline offscreen and probes single pixels of the image. SetUp stacks a plain scene
 * colour, the swatch grid and a dim layer that shows only outside sprite masks, so a probe finds
 * bright outline, the scene colour where a mask cuts the dimming, or something darkened by the dim
 * layer. The tutorial flag, which the grid reads through a callback, must have its value before
 * the L-shaped area is shown; after that the tests draw and compare.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteMaskInteraction.h"
#include "presentation/background/BoardBackgroundTemplates.h"
#include "presentation/swatches/SwatchGrid.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

// A hint outline drawn offscreen at 100 pixels a unit (a cell), under a tutorial's dim
// layer that its highlight pieces cut the hinted cells out of.
class HintOutlineRenderTest : public solvane::testing::EngineFixture {
protected:
    const Color sceneColour{0.1f, 0.3f, 0.6f, 1.0f};
    const Color dimColour{0.0f, 0.0f, 0.0f, 0.6f};

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterBoardBackgroundTemplates();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{600, 600});
        // Half the view is 3 units high, so 600 pixels cover 6 units: 100 pixels a unit, the scale
        // that At relies on.
        solvane::testing::AddCamera(3.0f, sceneColour);
        grid = engine::GameObject::Create("Outline")->AddComponent<SwatchGrid>();
        grid->tutorialInAction = [this] { return tutorial; };
        // The tutorial's dimming over the whole frame, shown only outside the masks.
        engine::SpriteRenderer* dim = solvane::testing::AddSprite(
            "Dim", "Sprites/Board/Swatches/Square", {0.0f, 0.0f, -1.0f}, dimColour, 10.0f);
        dim->SetSortingOrder(100);
        dim->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    }
    void TearDown() override {
        renderer.reset();
        EngineFixture::TearDown();
    }

    // Position (x, y) of the area is centred at world (x - 1, y - 1).
    void ShowL() {
        // [x][y]: (0, 0), (1, 0) and (0, 1) hinted.
        grid->ShowCellsForArea(
            {{true, true}, {true, false}, {false, false}},
            [](IntVector2 at) {
                return Vector2{at.x - 1.0f, at.y - 1.0f};
            },
            1.0f, false);
    }

    solvane::testing::PngImage Draw(const std::string& name) {
        return solvane::testing::DrawFrames(
            *renderer, [this] { Step(); }, dataDir, name);
    }

    // The world origin is the image's middle and image rows count downward, so y is subtracted:
    // world (-1, -1) is pixel (200, 400).
    static Color32 At(const solvane::testing::PngImage& image, Vector2 world) {
        return image.At(static_cast<int>(300.0f + 100.0f * world.x),
                        static_cast<int>(300.0f - 100.0f * world.y));
    }
    // The scene as seen through the dim layer: 0.1, 0.3, 0.6 times 0.4 gives 0.04, 0.12, 0.24. In
    // bytes, green and blue drop by about 46 and 92, far more than the tolerance of 12 used in the
    // comparisons.
    Color32 Dimmed() const {
        const float a = dimColour.a;
        return Color{sceneColour.r * (1 - a), sceneColour.g * (1 - a), sceneColour.b * (1 - a),
                     1.0f}
            .ToColor32();
    }
    static bool Bright(Color32 c) { return c.r > 200 && c.g > 180; }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
    SwatchGrid* grid = nullptr;
    bool tutorial = true;
};

// The band lies 0.025 to 0.08 inside a hinted cell's open edge.
constexpr float ON_OUTLINE = 0.5f - 0.05f;

// A probe at ON_OUTLINE lies 0.45 from a cell's centre, 5 pixels inside its edge, within a band
// that spans 2.5 to 8 pixels.
TEST_F(HintOutlineRenderTest, TheOutlineFollowsTheHintedCellsAndTheirCellsShowThroughTheDimming) {
    ShowL();
    const auto image = Draw("hint_outline_tutorial");
    ASSERT_TRUE(image.IsLoaded());
    const Color32 scene = sceneColour.ToColor32();
    struct Probe {
        const char* what;
        Vector2 world;
        bool bright;       // on the outline
        Color32 expected;  // otherwise
    };
    // The last probe sits on the border of two hinted cells: it must show neither outline nor a
    // strip of dimming left between their cut-outs.
    const std::vector<Probe> probes = {
        {"the corner cell's middle, cut out of the dimming", {-1.0f, -1.0f}, false, scene},
        {"the right cell's middle", {0.0f, -1.0f}, false, scene},
        {"the unhinted cell in the L's bend, dimmed", {0.0f, 0.0f}, false, Dimmed()},
        {"far from the hint, dimmed", {1.5f, 1.5f}, false, Dimmed()},
        {"the corner cell's left edge", {-1.0f - ON_OUTLINE, -1.0f}, true, {}},
        {"the right cell's bottom edge", {0.0f, -1.0f - ON_OUTLINE}, true, {}},
        {"the right cell's top edge, beside the bend", {0.0f, -1.0f + ON_OUTLINE}, true, {}},
        {"the top cell's right edge, beside the bend", {-1.0f + ON_OUTLINE, 0.0f}, true, {}},
        {"between the corner cell and the right cell: no edge", {-0.5f, -1.0f}, false, scene},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        const Color32 actual = At(image, probe.world);
        if (probe.bright)
            EXPECT_TRUE(Bright(actual)) << solvane::testing::Describe(actual);
        else
            EXPECT_TRUE(solvane::testing::Near(actual, probe.expected, 12))
                << solvane::testing::Describe(actual);
    }
}

TEST_F(HintOutlineRenderTest, WithoutATutorialOrOnceTheHintIsGoneNothingIsCutOut) {
    struct Case {
        const char* name;
        bool tutorial;
        bool cleanUp;
    };
    for (const Case& c : {Case{"no tutorial", false, false},
                          Case{"hint taken down after the tutorial ended", true, true}}) {
        SCOPED_TRACE(c.name);
        tutorial = c.tutorial;
        ShowL();
        // The flag goes off before Cleanup, so in the second case the masks must come down
        // although the tutorial is no longer in action.
        tutorial = false;
        if (c.cleanUp)
            grid->Cleanup();
        const auto image = Draw(std::string("hint_outline_") + (c.cleanUp ? "gone" : "plain"));
        ASSERT_TRUE(image.IsLoaded());
        EXPECT_TRUE(solvane::testing::Near(At(image, {-1.0f, -1.0f}), Dimmed(), 12));
        // The outline itself is still shown while the hint is up, under the dimming.
        const Color32 edge = At(image, {-1.0f - ON_OUTLINE, -1.0f});
        // Even a white outline under the dimming would reach only 255 * 0.4 = 102, well below the
        // 200 that Bright asks for.
        EXPECT_EQ(Bright(edge), false) << solvane::testing::Describe(edge);
        // The edge matches the bare dimmed scene only once the hint is gone; while it is up, the
        // darkened outline must still differ.
        EXPECT_EQ(solvane::testing::Near(edge, Dimmed(), 12), c.cleanUp)
            << solvane::testing::Describe(edge);
    }
}

}  // namespace
