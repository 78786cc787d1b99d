#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/RectTransform.h"
#include "flow/widgets/RoundedRectangle.h"
#include "flow/widgets/RoundedStroke.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::Color;
using engine::Color32;
using solvane::testing::MakeRect;

namespace {

constexpr Color32 BACKGROUND{40, 44, 60};
constexpr Color32 PANEL{250, 246, 236};
constexpr Color32 OUTLINE{255, 170, 40};
constexpr Color32 INSIDE{60, 140, 230};

class RoundedGraphicsScreenshotTest : public solvane::testing::EngineFixture {
protected:
    void TearDown() override {
        renderer.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// A rounded panel with a filled rounded badge on it, drawn by the software
// renderer: colours in the right places, and edges that blend instead of
// stepping.
TEST_F(RoundedGraphicsScreenshotTest, APanelAndAStrokeDrawCleanly) {
    renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{400, 400});
    engine::Canvas* canvas = solvane::testing::MakeCanvas();
    engine::RectTransform* root = canvas->GetRectTransform();
    solvane::testing::AddImage(solvane::testing::FillRect("Background", root), Color(BACKGROUND));

    // The panel: 300 x 200 at the centre, corners of radius 40.
    engine::RectTransform* panelRect =
        MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200});
    auto* panel = panelRect->GetGameObject()->AddComponent<RoundedRectangle>();
    panel->SetCornerRadius(40);
    panel->SetVerticesPerCorner(16);
    panel->SetColor(Color(PANEL));

    // The badge: 160 x 80 on the panel, an 8-unit outline with radius 30, filled.
    engine::RectTransform* badgeRect =
        MakeRect("Badge", panelRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 80});
    auto* badge = badgeRect->GetGameObject()->AddComponent<RoundedStroke>();
    badge->SetCornerRadius(30);
    badge->SetThickness(8);
    badge->SetVerticesPerCorner(12);
    badge->SetFill(true);
    badge->SetFillColor(INSIDE);
    badge->SetColor(Color(OUTLINE));

    engine::DrawPass pass;
    Step();
    pass.Render(*renderer);
    if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
        renderer->SaveScreenshot(keep);

    // Screen coordinates with the origin at the bottom-left; the panel spans
    // x 50 .. 350, y 100 .. 300, the badge x 120 .. 280, y 160 .. 240.
    solvane::testing::ExpectScreenPixels(
        *renderer,
        {
            {"panel, between the badge and its edge", {80.5f, 200.5f}, PANEL},
            {"panel's straight top edge, just inside", {200.5f, 298.5f}, PANEL},
            {"outside the panel's rounded corner", {52.5f, 298.5f}, BACKGROUND},
            {"inside the panel's rounded corner", {62.5f, 287.5f}, PANEL},
            {"badge outline, left side", {123.5f, 200.5f}, OUTLINE},
            {"badge outline, top", {200.5f, 235.5f}, OUTLINE},
            {"badge fill", {200.5f, 200.5f}, INSIDE},
            {"panel outside the badge's rounded corner", {121.5f, 238.5f}, PANEL},
        },
        6);

    // Around the panel's top-left corner (centre (90, 260), radius 40) the
    // edge pixels blend the panel and the background: anti-aliased, not a
    // staircase of the two colours. The arc is about 63 pixels long.
    int blended = 0;
    for (int y = 258; y < 302; ++y) {
        for (int x = 48; x < 92; ++x) {
            const Color32 pixel = solvane::testing::PixelAt(*renderer, x + 0.5f, y + 0.5f);
            if (pixel.r > BACKGROUND.r + 20 && pixel.r < PANEL.r - 20)
                ++blended;
        }
    }
    EXPECT_GE(blended, 50) << "the arc's edge pixels blend the two colours";
}

}  // namespace
