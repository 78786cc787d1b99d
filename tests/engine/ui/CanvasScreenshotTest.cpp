/*
 * Draws whole canvases into an offscreen renderer and compares single pixels with the expected
 * colours. A test builds its objects, calls DrawAt for a window size and then Expect, which reads
 * the renderer that DrawAt left behind. Probe points are in pixels from the bottom left corner.
 * Two of the tests also send UI raycasts at the probed points, so that what is seen and what is
 * hit stay in agreement.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using solvane::testing::AddImage;
using solvane::testing::Describe;
using solvane::testing::MakeRect;
using solvane::testing::Near;
using solvane::testing::PixelAt;

constexpr Color32 GREY{128, 128, 128};
constexpr Color32 RED{255, 0, 0};
constexpr Color32 GREEN{0, 255, 0};
constexpr Color32 BLUE{0, 0, 255};
constexpr Color32 YELLOW{255, 255, 0};

using Probe = solvane::testing::ScreenProbe;

class CanvasScreenshotTest : public solvane::testing::EngineFixture {
protected:
    // Makes a new renderer for each call, which lets one test draw at several sizes; probes see
    // the latest frame only. Step runs before the draw, so changes made since the last frame are
    // taken up first.
    void DrawAt(int width, int height) {
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{width, height});
        engine::DrawPass pass;
        Step();
        pass.Render(*renderer);
        // The variable holds the path to save to. A test that draws more than once passes the same
        // path each time.
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(keep);
    }

    // Needs an earlier DrawAt in the same test, since there is no renderer before that.
    void Expect(const std::vector<Probe>& probes) {
        solvane::testing::ExpectScreenPixels(*renderer, probes, 6);
    }

    // The renderer is released while the engine fixture is still up; the base teardown comes last.
    void TearDown() override {
        renderer.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(CanvasScreenshotTest, AnchorsLayTheCanvasOutAtTwoWindowSizes) {
    engine::Canvas* canvas = solvane::testing::MakeCanvas();
    auto* scaler = canvas->GetGameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({400.0f, 800.0f});
    scaler->SetMatchWidthOrHeight(1.0f);  // the height decides: both sizes scale 1
    engine::RectTransform* root = canvas->GetRectTransform();

    // Anchors at opposite corners with a zero size delta make the image fill the root at both
    // window sizes.
    AddImage(MakeRect("Background", root, {0, 0}, {1, 1}, {0, 0}), Color::Gray());
    // Stretched along the top edge and hung from its top pivot, the bar covers y 700 to 800 at
    // full width.
    AddImage(MakeRect("TopBar", root, {0, 1}, {1, 1}, {0, 100}, {0, 0}, {0.5f, 1.0f}),
             Color::Red());
    // Pinned by its own bottom right corner, 20 units in from the screen's: x 300 to 380 in the
    // 400 wide window and 500 to 580 in the 600 wide one, y 20 to 100 in both.
    AddImage(MakeRect("Corner", root, {1, 0}, {1, 0}, {80, 80}, {-20, 20}, {1, 0}), Color::Blue());
    // Covers y 300 to 500, and x 100 to 300 or 200 to 400 depending on the window width.
    AddImage(MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}), Color::Green());
    // On a stretched axis the size delta is added to the parent's size: 800 - 200 leaves a column
    // 600 high, y 100 to 700, and x 0 to 50.
    AddImage(MakeRect("Column", root, {0, 0}, {0, 1}, {50, -200}, {0, 0}, {0, 0.5f}),
             Color(1, 1, 0));

    for (int width : {400, 600}) {
        DrawAt(width, 800);
        // Probes tied to the right edge or the middle are derived from the width, so the same list
        // holds for both windows.
        const float w = static_cast<float>(width);
        Expect({
            {"top bar, middle", {w / 2, 750}, RED},
            {"top bar, right end", {w - 5, 795}, RED},
            {"corner button", {w - 60, 60}, BLUE},
            {"right of the corner button", {w - 10, 60}, GREY},
            {"above the corner button", {w - 60, 150}, GREY},
            {"centred panel", {w / 2, 400}, GREEN},
            {"below the panel", {w / 2, 250}, GREY},
            {"left column", {25, 400}, YELLOW},
            {"right of the column", {75, 400}, GREY},
        });
    }
    // Wider, the centred panel leaves room on its right that the narrow
    // frame does not have.
    Expect({{"right of the panel", {450, 400}, GREY}});
}

TEST_F(CanvasScreenshotTest, OverlayCanvasesDrawOverTheWorldBySortOrderAndHierarchy) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    // A world sprite under everything UI.
    solvane::testing::AddSprite("World", "Sprites/Shapes/Square", {0, 0, 0}, Color::Red(), 16.0f);

    engine::Canvas* front = solvane::testing::MakeCanvas("Front");
    // This canvas is made first, so hierarchy order alone would put it below the other one; only
    // the sort order brings it to the front.
    front->SetSortingOrder(5);
    engine::Canvas* back = solvane::testing::MakeCanvas("Back");
    // The back canvas covers the frame's left half; the front one a square in
    // the middle, which its later child covers in part.
    AddImage(MakeRect("Half", back->GetRectTransform(), {0, 0}, {0.5f, 1}, {0, 0}), Color::Blue());
    // With no scaler a unit is a pixel, so the square covers x 150 to 250 and y 350 to 450.
    engine::RectTransform* square =
        MakeRect("Square", front->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    AddImage(square, Color::Green());
    // Anchored to the right half of its parent: x 200 to 250.
    AddImage(MakeRect("Over", square, {0.5f, 0}, {1, 1}, {0, 0}), Color(1, 1, 0));

    DrawAt(400, 800);
    // The point at x 170 lies in both the blue half and the green square, so it shows which canvas
    // wins. The point at x 300 is right of both, where only the world sprite can show.
    Expect({
        {"the world sprite where no UI is", {300, 450}, RED},
        {"back canvas over the world", {100, 400}, BLUE},
        {"front canvas over the back one", {170, 400}, GREEN},
        {"a later child over its parent", {230, 400}, YELLOW},
    });
}

// Neither canvas sets a sort order, so the two are equal and their place among the siblings
// decides.
TEST_F(CanvasScreenshotTest, CanvasesOfEqualSortOrderDrawAndTakeHitsInHierarchyOrder) {
    engine::Canvas* first = solvane::testing::MakeCanvas("MadeFirst");
    engine::Canvas* second = solvane::testing::MakeCanvas("MadeSecond");
    engine::Image* red =
        AddImage(MakeRect("Red", first->GetRectTransform(), {0, 0}, {1, 1}, {0, 0}), Color::Red());
    AddImage(MakeRect("Blue", second->GetRectTransform(), {0, 0}, {1, 1}, {0, 0}), Color::Blue());

    DrawAt(400, 800);
    Expect({{"the later canvas in the hierarchy on top", {200, 400}, BLUE}});

    // Moved to the end of the hierarchy, the canvas made first comes on top.
    first->GetTransform()->SetAsLastSibling();
    DrawAt(400, 800);
    Expect({{"after the move", {200, 400}, RED}});
    // The raycast must follow the new order too, or a touch would go to the canvas that is now
    // covered.
    EXPECT_EQ(engine::EventSystem::Require().RaycastUi({200, 400}), red->GetGameObject());
}

TEST_F(CanvasScreenshotTest, CanvasesSeenThroughACameraDrawAndTakeHitsWhereTheCameraSeesThem) {
    // One world unit is 100 pixels: world (x, y) is screen (200 + 100 x, 400 + 100 y).
    engine::Camera* camera = solvane::testing::AddCamera(4.0f, Color::Black());

    engine::Canvas* world = solvane::testing::MakeCanvas("World");
    world->SetRenderMode(engine::RenderMode::WorldSpace);
    world->SetWorldCamera(camera);
    engine::RectTransform* board = world->GetRectTransform();
    board->SetSizeDelta({200, 100});
    // Brings 200 x 100 canvas units down to 2 x 1 world units. Around world (1, 1) that is x 200
    // to 400 and y 450 to 550 on the screen.
    board->SetLocalScale({0.01f, 0.01f, 1.0f});
    board->SetPosition({1.0f, 1.0f, 0.0f});
    engine::Image* tile = AddImage(MakeRect("Tile", board, {0, 0}, {1, 1}, {0, 0}), Color::Green());

    engine::Canvas* hud = solvane::testing::MakeCanvas("Hud");
    hud->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    hud->SetWorldCamera(camera);
    // The camera canvas still fills the view at this distance, so the badge keeps its 100 x 100
    // pixels in the bottom left corner.
    hud->SetPlaneDistance(5.0f);
    engine::Image* badge = AddImage(
        MakeRect("Badge", hud->GetRectTransform(), {0, 0}, {0, 0}, {100, 100}, {0, 0}, {0, 0}),
        Color::Blue());

    DrawAt(400, 800);
    Expect({
        {"world canvas where the camera sees it", {300, 500}, GREEN},
        {"beside it", {150, 500}, Color32{0, 0, 0}},
        {"camera canvas covers the view", {50, 50}, BLUE},
    });
    // The same screen points as the probes. The point at x 150 is 50 pixels left of the board and
    // above the badge, so it hits no graphic and gives null.
    engine::EventSystem& events = engine::EventSystem::Require();
    EXPECT_EQ(events.RaycastUi({300, 500}), tile->GetGameObject());
    EXPECT_EQ(events.RaycastUi({50, 50}), badge->GetGameObject());
    EXPECT_EQ(events.RaycastUi({150, 500}), nullptr);
}

}  // namespace
