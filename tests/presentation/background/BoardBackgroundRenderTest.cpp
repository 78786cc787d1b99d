/*
 * Draws whole levels into an offscreen image and compares single pixels with the colours expected
 * there. Each test loads a level, builds its board, renders it, then hands a list of probes to
 * Check, which turns board positions into pixels. The expected colours are worked out from the
 * current theme blended over the scene colour, so the tests pin where panel, stroke and holes lie
 * rather than fixed colour values.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/LevelLoader.h"
#include "board/level/LevelScriptableObject.h"
#include "board/model/GameBoard.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "flow/settings/ThemeController.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/Near.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

// Shipped levels drawn offscreen at 100 pixels a cell, a camera of orthographic size 5
// over a 1000 x 1000 frame centred on the board; the scene behind is a plain colour no
// board piece uses, so a hole shows it.
class BoardBackgroundRenderTest : public solvane::testing::BoardFixture {
protected:
    const Color sceneColour{0.5f, 0.0f, 0.5f, 1.0f};

    void SetUp() override {
        BoardFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{1000, 1000});
        solvane::testing::AddCamera(5.0f, sceneColour);
    }
    void TearDown() override {
        // The renderer is released while the base fixture is still up, and only then is the rest
        // torn down.
        renderer.reset();
        BoardFixture::TearDown();
    }

    void ShowShippedLevel(const std::string& id) {
        const auto asset = LevelLoader::Load(id);
        ASSERT_NE(asset, nullptr);
        const LevelData& level = asset->GetLevelData();
        engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH);
        ASSERT_NE(object, nullptr);
        board = object->GetComponent<GameBoard>();
        board->InitializeGameBoard(level, director.get());
        board->PopulateGameBoard(level);
    }

    solvane::testing::PngImage Draw(const std::string& name) {
        return solvane::testing::DrawFrames(
            *renderer, [this] { Step(); }, dataDir, name);
    }

    // The pixel of a point given in cells: (0, 0) is the centre of cell (0, 0).
    std::pair<int, int> PixelAt(Vector2 cells) const {
        // Offsets in cells are added directly to a world position, which relies on a cell being
        // one world unit wide.
        const Vector2 world = board->IndicesToWorldPosition({0, 0}) + cells;
        // The camera shows 2 x 5 = 10 units over 1000 pixels, so a unit is 100 pixels and the
        // world origin sits at pixel 500. World y grows upwards but image rows grow downwards,
        // hence the minus: world (-2, 1) is pixel (300, 400).
        return {static_cast<int>(500.0f + 100.0f * world.x),
                static_cast<int>(500.0f - 100.0f * world.y)};
    }

    // Ordinary alpha blending of a translucent colour on an opaque one; the result is opaque. With
    // an alpha of 0.25, a quarter of the top colour is mixed with three quarters of the one
    // beneath.
    static Color32 Over(Color top, Color under) {
        const float a = top.a;
        return Color{top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
                     top.b * a + under.b * (1 - a), 1.0f}
            .ToColor32();
    }

    struct Probe {
        const char* what;
        Vector2 cells;
        Color32 expected;
    };
    // A failed probe does not stop the loop, so one run reports every wrong point. The tolerance
    // of 12 leaves room for rounding and filtering in the drawn image.
    void Check(const solvane::testing::PngImage& image, const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            const auto [x, y] = PixelAt(probe.cells);
            const Color32 actual = image.At(x, y);
            EXPECT_TRUE(solvane::testing::Near(actual, probe.expected, 12))
                << probe.what << " at (" << x << ", " << y << "): got "
                << solvane::testing::Describe(actual) << ", want "
                << solvane::testing::Describe(probe.expected);
        }
    }

    // As a member it is constructed before SetUp runs and outlives TearDown, so it is in place for
    // the whole of each test.
    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// Half a cell is the edge; the panel reaches 0.06 past it and the stroke 0.05 further.
constexpr float EDGE = 0.5f;
// The middle of the panel's rim, which runs from 0.50 to 0.56.
constexpr float ON_PANEL = EDGE + 0.03f;
// The middle of the stroke, which runs from 0.56 to 0.61. Measured from a cell's centre, it lands
// 0.085 past that cell's edge, inside the neighbouring gap: under cell (0, 4) it gives y = 4 -
// 0.585 = 3.415.
constexpr float ON_STROKE = EDGE + 0.085f;
// Well beyond the stroke's outer limit of 0.61, so only the scene can show here.
constexpr float OUTSIDE = EDGE + 0.25f;

TEST_F(BoardBackgroundRenderTest, ANotchedBoardIsOutlinedAlongItsEdgeAndNotches) {
    ShowShippedLevel("level_030");
    const auto image = Draw("level_030");
    ASSERT_TRUE(image.IsLoaded());
    const ThemeInfo theme = ThemeController::CurrentThemeInfo();
    const Color scene = sceneColour;
    // Stroke and panel are each blended over the bare scene, not over one another, so a panel
    // showing through beneath the stroke would shift the colour and could fail the probe.
    const Color32 stroke =
        Over(theme.GetColourValue(ThemeInfo::ThemeColourType::BoardStroke), scene);
    const Color32 panel =
        Over(theme.GetColourValue(ThemeInfo::ThemeColourType::BoardBackground), scene);
    const Color32 hole = scene.ToColor32();
    // Level 030, bottom row first: "####E####", "###EEE###", ..., "EEEE#EEEE", "#EE###EE#".
    Check(image,
          {
              {"left of cell (0, 4): the panel", {-ON_PANEL, 4}, panel},
              {"left of cell (0, 4): the stroke", {-ON_STROKE, 4}, stroke},
              {"left of cell (0, 4): the scene", {-OUTSIDE, 4}, hole},
              {"the gap (0, 3) beside the board", {0, 3}, hole},
              {"the gap's top edge, under cell (0, 4): the stroke", {0, 4 - ON_STROKE}, stroke},
              {"the notch (4, 6) in the top rows", {4, 6}, hole},
              {"the notch's left edge: the stroke", {4 - EDGE + (ON_STROKE - EDGE), 6}, stroke},
              {"below the single bottom cell (4, 0): the stroke", {4, -ON_STROKE}, stroke},
              {"the gap (3, 0) beside it", {3, 0}, hole},
          });
}

// Here the stroke is looked for from within the hole, whose sides lie at 2.5 and 5.5. The left
// probe is at x = 3 - 0.5 + 0.585 - 0.5 = 2.585 and the top one at y = 5 + 0.5 - 0.585 + 0.5 =
// 5.415, both 0.085 inside the hole.
TEST_F(BoardBackgroundRenderTest, AHoleInTheBoardStaysEmptyInsideItsStroke) {
    ShowShippedLevel("level_033");
    const auto image = Draw("level_033");
    ASSERT_TRUE(image.IsLoaded());
    const ThemeInfo theme = ThemeController::CurrentThemeInfo();
    const Color32 stroke =
        Over(theme.GetColourValue(ThemeInfo::ThemeColourType::BoardStroke), sceneColour);
    const Color32 hole = sceneColour.ToColor32();
    // The 3 x 3 hole of level 033 spans cells (3..5, 3..5).
    Check(image, {
                     {"the hole's centre", {4, 4}, hole},
                     {"the hole near its corner", {3, 3}, hole},
                     {"inside its left edge: the stroke", {3 - EDGE + ON_STROKE - EDGE, 4}, stroke},
                     {"inside its top edge: the stroke", {4, 5 + EDGE - ON_STROKE + EDGE}, stroke},
                     {"outside the board's right edge: the stroke", {8 + ON_STROKE, 4}, stroke},
                     {"beyond the stroke: the scene", {8 + OUTSIDE, 4}, hole},
                 });
}

}  // namespace
