/*
 * Draws two progress meters into an offscreen frame and samples single pixels, to show that the
 * fill, the preview, the empty track and the full style can be told apart on screen. The fixture
 * sets the screen size before it makes a renderer of the same size. The test then builds the
 * widgets, gives them values, steps a frame and renders. The checks use loose channel bounds
 * instead of exact colours.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "flow/widgets/ProgressMeter.h"
#include "flow/widgets/ProgressMeterTemplates.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

constexpr engine::ScreenSize SIZE{400, 300};
const engine::Color BACKDROP{0.95f, 0.95f, 0.98f, 1.0f};

class ProgressMeterScreenshotTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(SIZE);
        renderer = std::make_unique<engine::OffscreenRenderer>(SIZE);
    }
    void TearDown() override {
        // The renderer is released before the engine fixture is torn down, and the screen size
        // goes back to its default so that a later test in the same process does not inherit 400 x
        // 300.
        renderer.reset();
        EngineFixture::TearDown();
        engine::Screen::SetSize(engine::Screen::DEFAULT_SIZE);
    }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// A bar part filled with its preview running ahead, and a full bar below it.
TEST_F(ProgressMeterScreenshotTest, FillPreviewTrackAndFullStyleShow) {
    engine::Canvas* canvas = solvane::testing::MakeCanvas();
    engine::RectTransform* root = canvas->GetRectTransform();
    solvane::testing::AddImage(solvane::testing::FillRect("Backdrop", root), BACKDROP);
    // 300 x 48 each, centred at y = 200 and y = 100 (screen, from the bottom).
    ProgressMeter* partial = ProgressMeterTemplates::Build(root, {300, 48}, "Partial");
    partial->GetTransform()->SetLocalPosition({0, 50, 0});
    ProgressMeter* full = ProgressMeterTemplates::Build(root, {300, 48}, "Full");
    full->GetTransform()->SetLocalPosition({0, -50, 0});
    Step();
    // 5 of 10 fills the bar to its middle, and 3 more puts the preview at 8 of 10. Leaving padding
    // aside, that is x = 200 and x = 290 on a bar starting at 50, so the samples at 110, 260 and
    // 330 fall on fill, preview and track.
    partial->InitializeProgressMeter(0, 10, 5);
    partial->ShowPreviewByAdditionalAmount(3, true);
    full->InitializeProgressMeter(0, 10, 10);
    Step();

    engine::DrawPass pass;
    pass.Render(*renderer);
    // An unset variable gives null and no file is written. Saving comes before the checks, so a
    // failing run leaves its picture too.
    if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
        renderer->SaveScreenshot(keep);

    // The bars span x 50 .. 350; the lower half of each avoids the fill's highlight.
    const engine::Color32 filled = solvane::testing::PixelAt(*renderer, 110, 190);
    const engine::Color32 preview = solvane::testing::PixelAt(*renderer, 260, 190);
    const engine::Color32 empty = solvane::testing::PixelAt(*renderer, 330, 190);
    const engine::Color32 green = solvane::testing::PixelAt(*renderer, 200, 90);
    SCOPED_TRACE(::testing::Message()
                 << "fill " << int(filled.r) << "," << int(filled.g) << "," << int(filled.b)
                 << " preview " << int(preview.r) << "," << int(preview.g) << "," << int(preview.b)
                 << " empty " << int(empty.r) << "," << int(empty.g) << "," << int(empty.b)
                 << " full " << int(green.r) << "," << int(green.g) << "," << int(green.b));
    EXPECT_GT(filled.r, 200);  // gold
    EXPECT_LT(filled.b, 90);
    EXPECT_GT(preview.b, filled.b + 60) << "the preview is paler than the fill";
    EXPECT_GT(preview.r, 180);  // a paler gold
    EXPECT_LT(empty.r, 140);    // the purple track
    EXPECT_GT(empty.b, empty.g);
    EXPECT_GT(green.g, green.r + 40);  // the full style
}

}  // namespace
