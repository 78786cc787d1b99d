/*
 * Checks the drawn board by reading single pixels back from a saved picture. A test lays out a
 * board from text rows, DrawAndSave steps and renders it offscreen and writes a PNG, and the test
 * loads that PNG again. PixelOf turns a cell and a point on its sprite into image coordinates,
 * where the colour is compared with the expected one within a tolerance of 10. The board has to be
 * made before it is drawn.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/model/GameBoard.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/BoardFixture.h"

namespace {

using engine::Color32;
using engine::Vector2;

// The board drawn offscreen: 400 x 800 pixels, a camera of orthographic size 4
// at the origin, so one cell (one world unit) is 100 pixels, as the sprites are.
class BoardRenderTest : public solvane::testing::BoardFixture {
protected:
    // The screen and camera sizes set here are built into PixelOf as the centre (200, 400) and the
    // factor 100, so they must change together.
    void SetUp() override {
        BoardFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{400, 800});
        solvane::testing::AddCamera(4.0f, engine::Color::Black());
    }
    void TearDown() override {
        renderer.reset();
        BoardFixture::TearDown();
    }

    // Steps and draws two frames, so the saved picture is of the second. A failed save is only
    // recorded and the path still returned; callers stop at their own check that the image loaded.
    std::filesystem::path DrawAndSave() {
        engine::DrawPass pass;
        for (int frame = 0; frame < 2; ++frame) {
            Step();
            pass.Render(*renderer);
        }
        // SOLVANE_KEEP_FRAME=file.png keeps a copy to look at.
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(keep);
        const auto path = dataDir / "board.png";
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return path;
    }

    // The pixel of a point of a cell's sprite, given in the sprite's own 100 x
    // 100 pixels (origin top-left), on the layer the sprite is drawn in.
    static std::pair<int, int> PixelOf(const GameBoard& board, IntVector2 cell, Vector2 sprite,
                                       BoardLayerController::ItemLayer layer) {
        // Sprite y runs down and board y runs up, hence the swapped subtraction: sprite point (50,
        // 25) gives the offset (0, 0.25), a quarter cell up.
        const Vector2 local = board.IndicesToLocalPosition(cell) +
                              Vector2{(sprite.x - 50.0f) / 100.0f, (50.0f - sprite.y) / 100.0f};
        const engine::Vector3 world = const_cast<GameBoard&>(board)
                                          .LayerController()
                                          .GetLayerTransform(layer)
                                          ->TransformPoint(local.ToVector3());
        // World (0, 0) is the middle of the image and y flips back: world (-1, 1) lands on pixel
        // (100, 300).
        return {static_cast<int>(200.0f + 100.0f * world.x),
                static_cast<int>(400.0f - 100.0f * world.y)};
    }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(BoardRenderTest, EachColourIsItsOwnShapeOnItsCell) {
    MakeBoard("R G B\nY P C\n. g n");
    const auto png = DrawAndSave();
    solvane::testing::PngImage image(png);
    ASSERT_TRUE(image.IsLoaded());

    using Layer = BoardLayerController::ItemLayer;
    struct Probe {
        const char* what;
        IntVector2 cell;
        Vector2 sprite;
        Layer layer;
        Color32 expected;
    };
    // Cells count y from the bottom text row, so the R of the top row is {0, 2}. Points beside a
    // shape expect the floor colour, which pins down the outline and not just the fill.
    const Probe probes[] = {
        {"red circle", {0, 2}, {50, 50}, Layer::Davi, {244, 67, 54}},
        {"outside the red circle: the floor", {0, 2}, {10, 10}, Layer::Spaces, {232, 234, 246}},
        {"green square", {1, 2}, {50, 50}, Layer::Davi, {76, 175, 80}},
        {"green square's corner", {1, 2}, {20, 80}, Layer::Davi, {76, 175, 80}},
        {"blue triangle", {2, 2}, {50, 70}, Layer::Davi, {33, 150, 243}},
        {"above the blue triangle's shoulder: the floor",
         {2, 2},
         {15, 20},
         Layer::Spaces,
         {232, 234, 246}},
        {"yellow star", {0, 1}, {50, 50}, Layer::Davi, {255, 235, 59}},
        {"purple hexagon", {1, 1}, {50, 50}, Layer::Davi, {171, 71, 188}},
        {"cyan diamond", {2, 1}, {50, 50}, Layer::Davi, {38, 198, 218}},
        {"outside the cyan diamond: the floor", {2, 1}, {12, 12}, Layer::Spaces, {232, 234, 246}},
        {"an empty cell", {0, 0}, {50, 50}, Layer::Spaces, {232, 234, 246}},
    };
    for (const Probe& probe : probes) {
        const auto [x, y] = PixelOf(*board, probe.cell, probe.sprite, probe.layer);
        const Color32 actual = image.At(x, y);
        EXPECT_TRUE(solvane::testing::Near(actual, probe.expected, 10))
            << probe.what << " at (" << x << ", " << y << "): got "
            << solvane::testing::Describe(actual) << ", want "
            << solvane::testing::Describe(probe.expected);
    }
}

TEST_F(BoardRenderTest, TilesDrawOverTheirDavi) {
    MakeBoard("R* G~2 B^3\na .s Yr\n# g* n3");
    const auto png = DrawAndSave();
    solvane::testing::PngImage image(png);
    ASSERT_TRUE(image.IsLoaded());
    // The crate's plank at the top of its cell, where the red circle lies under it.
    const auto [x, y] = PixelOf(*board, {0, 2}, {50, 25}, BoardLayerController::ItemLayer::Tiles);
    // Brown here, and not the circle's {244, 67, 54}, shows that the tile is on top. Only this
    // cell is sampled.
    EXPECT_TRUE(solvane::testing::Near(image.At(x, y), {141, 110, 99}, 10))
        << solvane::testing::Describe(image.At(x, y));
}

}  // namespace
