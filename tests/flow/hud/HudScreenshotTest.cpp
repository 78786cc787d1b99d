/*
 * Draws the real HUD into an offscreen picture and judges it by its pixels, so a text or icon that
 * holds the right value but is not visible still fails. Draw sets the screen size, advances the
 * scene and renders it; the tests then turn UI components into screen rectangles and count the
 * pixels near an expected colour there. Thresholds are shares of a region's area, which lets the
 * same checks serve different screen sizes. The popup test reads single pixels instead, one on the
 * panel and one on the HUD behind it.
 */
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/flow/hud/HudFixture.h"

namespace {

using engine::Color32;
using T = BoardItemType;
using C = DizColor;

// A screen rectangle in pixels, origin bottom-left.
struct ScreenRect {
    // x0, y0 is the lower left corner and x1, y1 the upper right one.
    float x0, y0, x1, y1;
};

// Corners 0 and 2 lie diagonally opposite, so two of the four are enough. World coordinates are
// taken as pixels unchanged. The component must sit on a RectTransform, as the cast is not
// checked, and the result holds only for the screen size it was read at.
ScreenRect ScreenRectOf(const engine::Component& component) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(component.GetTransform());
    std::array<engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The HUD over a board, drawn offscreen at phone sizes: the level text, the moves count and
// each goal's icon are found in their own regions of the picture.
class HudScreenshotTest : public solvane::testing::HudFixture {
protected:
    // The screen size is global, so it is put back for the tests that follow.
    void TearDown() override {
        renderer.reset();
        engine::Screen::SetSize(engine::Screen::DEFAULT_SIZE);
        HudFixture::TearDown();
    }

    void Draw(int width, int height) {
        // The size is set before the frames run, so that the HUD is laid out for it. Each call
        // replaces the renderer, and pixel reads see the latest picture only.
        engine::Screen::SetSize({width, height});
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{width, height});
        engine::DrawPass pass;
        for (int frame = 0; frame < 2; ++frame) {
            Step();
            pass.Render(*renderer);
        }
        // SOLVANE_KEEP_FRAME=folder keeps a copy of each size to look at.
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(std::string(keep) + "/hud-" + std::to_string(width) + ".png");
    }

    // Pixels of a region within `tolerance` of a colour.
    int PixelsNear(const ScreenRect& r, Color32 colour, int tolerance) const {
        // Bounds are cut to whole pixels and the upper ones are left out: x from 10.6 to 20.4
        // covers columns 10 to 19. An empty rectangle gives zero.
        int count = 0;
        for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y)
            for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x)
                if (solvane::testing::Near(
                        solvane::testing::PixelAt(*renderer, static_cast<float>(x),
                                                  static_cast<float>(y)),
                        colour, tolerance))
                    ++count;
        return count;
    }

    static float Area(const ScreenRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

    // Null until the first Draw, which has to come before any pixel is read.
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(HudScreenshotTest, LevelMovesAndOneIconPerGoalShowInTheirRegions) {
    MakeBoard(
        "R G B Y R G B Y\nY R G B Y R G B\nB Y R G~ B Y R G\nG B Y R G~ B Y R\n"
        "R G B Y R G B Y\nY R G B Y R G B\nB Y R G B Y R G\nG B Y R G B Y R",
        {GoalData::ViaColor(10, C::Red), GoalData::ViaBoardItemType(9, T::IceTile),
         GoalData::ViaBoardItemType(3, T::ALL_POWERUPS)},
        17);
    // Starts the same level data again as level 12, which the level text is checked against. It
    // precedes MakeHud because the HUD takes its contents from the director when it is
    // initialised.
    director->InitializeGameState(
        GameInfo("ascii", director->OriginalGameInfo().LevelDataPtr(), 12, 1));
    solvane::testing::AddCamera(8.0f, engine::Color(0.36f, 0.55f, 0.85f));
    inventory->SetIgpuNum(IGPUType::Claw, 3);
    MakeHud();

    const Color32 ink{26, 35, 126};
    const Color32 softInk{92, 107, 192};
    struct Icon {
        const char* goal;
        Color32 signature;
    };
    // In the order of the goals given to MakeBoard, since index i is used for both the icon and
    // its display.
    const Icon icons[] = {
        {"red diz", {244, 67, 54}}, {"ice", {129, 212, 250}}, {"power-up", {255, 179, 0}}};

    // The second size doubles both sides. The HUD is not rebuilt between the two, so this also
    // covers a change of size on a living HUD.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Draw(width, height);
        EXPECT_EQ(ui->GetLeftHud()->LevelText()->GetText(), "level 12");
        EXPECT_EQ(Moves().MovesCountdownText()->GetText(), "17");

        const ScreenRect level = ScreenRectOf(*ui->GetLeftHud()->LevelText());
        // Glyphs fill little of their box, so a small share is enough: a region of 100 x 40 pixels
        // needs more than 120 of them near the colour.
        EXPECT_GT(PixelsNear(level, softInk, 40), Area(level) * 0.03f) << "the level text";
        const ScreenRect moves = ScreenRectOf(*Moves().MovesCountdownText());
        EXPECT_GT(PixelsNear(moves, ink, 40), Area(moves) * 0.05f) << "the moves count";

        // Stops here on a wrong count, as Goal(i) would throw for a display that is absent.
        ASSERT_EQ(Goals().CurrentGoalDisplays().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(icons[i].goal);
            const ScreenRect icon = ScreenRectOf(*Goal(i).IconImage());
            EXPECT_GT(PixelsNear(icon, icons[i].signature, 30), Area(icon) * 0.15f);
            // Only this goal's icon: its neighbours' colours stay out of its region.
            for (std::size_t j = 0; j < 3; ++j) {
                if (j != i) {
                    EXPECT_LT(PixelsNear(icon, icons[j].signature, 30), Area(icon) * 0.02f)
                        << "with the colour of " << icons[j].goal;
                }
            }
            const ScreenRect count = ScreenRectOf(*Goal(i).CountDownText());
            EXPECT_GT(PixelsNear(count, ink, 40), Area(count) * 0.02f) << "its count";
        }
    }
}

}  // namespace

namespace {

TEST_F(HudScreenshotTest, EachPopupShowsItsPanelOverTheDimmedHud) {
    MakeBoard("R G B Y\nY R G B\nB Y R G\nG B Y R",
              {GoalData::ViaColor(10, C::Red), GoalData::ViaBoardItemType(9, T::IceTile)}, 17);
    solvane::testing::AddCamera(8.0f, engine::Color(0.36f, 0.55f, 0.85f));
    MakeHud();
    director->SetPopups(ui);
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // Each entry opens its popup when called, not when the table is built. The objectives get an
    // empty callback, so closing them starts nothing.
    const Case cases[] = {
        {"objectives", [this] { ui->OpenObjectivesPopup([] {}); }},
        {"out of moves", [this] { ui->OpenOutOfMovesPopup(); }},
        {"settings", [this] { ui->OpenSettingsPopup(); }},
        {"game won", [this] { ui->OpenGameWonPopup(); }},
    };
    const Color32 white{255, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // Twenty frames of 0.05 s give the popup one second to open before it is drawn.
        for (int frame = 0; frame < 20; ++frame)
            Step(0.05);
        ASSERT_NE(ui->BlockerQueue().CurrentBlocker(), nullptr);
        Draw(540, 960);
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(std::string(keep) + "/popup-" + c.name + ".png");
        // A plain stretch of the panel, left of its middle.
        const Color32 panel = solvane::testing::PixelAt(*renderer, 62, 450);
        EXPECT_TRUE(solvane::testing::Near(panel, white, 8))
            << "the panel: " << solvane::testing::Describe(panel);
        // The HUD's level panel, white without a popup, is dimmed behind it.
        const Color32 dimmed = solvane::testing::PixelAt(*renderer, 400, 950);
        // The three channels must sum to less than 450, an average below 150 each, where plain
        // white would give 765.
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 150) << solvane::testing::Describe(dimmed);
        ui->CloseCurrentBlocker();
        for (int frame = 0; frame < 20; ++frame)
            Step(0.05);
        // The queue has to be empty again, or the next case's check for a blocker could be met by
        // this popup.
        EXPECT_EQ(ui->BlockerQueue().CurrentBlocker(), nullptr);
    }
}

}  // namespace
