#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/presentation/hints/HintsTestSupport.h"

namespace {

using engine::Color32;
using engine::Vector2;

// The real board template drawn offscreen (one cell is 100 pixels) after the idle
// wait: its own swatch outline, not a recording one.
class HintOutlineScreenshotTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{600, 600});
        solvane::testing::AddCamera(3.0f, engine::Color::Black());
    }
    void TearDown() override {
        renderer.reset();
        TurnFixture::TearDown();
    }
    solvane::testing::PngImage Draw(const char* name) {
        engine::DrawPass pass;
        pass.Render(*renderer);
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(std::filesystem::path(keep) / (std::string(name) + ".png"));
        const auto path = dataDir / (std::string(name) + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return solvane::testing::PngImage(path);
    }
    // The pixel of a world point.
    static Color32 At(const solvane::testing::PngImage& image, Vector2 world) {
        return image.At(static_cast<int>(300.0f + 100.0f * world.x),
                        static_cast<int>(300.0f - 100.0f * world.y));
    }
    static int Difference(Color32 a, Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// Before the wait the cell corners of the move look like any other; after it, the
// outline's pieces sit on the corners of the hinted cells, and a far cell is untouched.
TEST_F(HintOutlineScreenshotTest, TheOutlineAppearsAroundTheHintedCellsAfterTheIdleWait) {
    MakePlayBoard(
        "G B Y P\n"
        "B Y P G\n"
        "Y P G B\n"
        "R R G R");
    board->GridVisualiser()->CreateGridVisuals(*board);
    director->StartPlaying();
    const std::optional<BoardItemPotentialMatch> best =
        board->HintsHandler()->GetHighestPriorityPotentialMatch();
    ASSERT_TRUE(best.has_value());
    std::vector<IntVector2> hinted = best->indicesReadyToMatch;
    hinted.push_back(*best->indicesCompletingMatch);
    // The left edge of the lowest hinted cell, where the outline runs.
    IntVector2 edgeCell = hinted.front();
    for (IntVector2 cell : hinted)
        if (cell.y < edgeCell.y || (cell.y == edgeCell.y && cell.x < edgeCell.x))
            edgeCell = cell;
    const Vector2 centre = board->IndicesToWorldPosition(edgeCell);
    const solvane::testing::PngImage before = Draw("hint-before");
    RunFor(GameBoardHintsHandler::MAX_WAIT_BEFORE_HINTS + 0.2);
    ASSERT_FALSE(board->HintsVisualiser()->CurrentHintsAnimators().empty());
    const solvane::testing::PngImage after = Draw("hint-after");
    ASSERT_TRUE(before.IsLoaded() && after.IsLoaded());
    // The strongest change across the cell's left edge, and across a cell far from it.
    auto largestChange = [&](Vector2 middle) {
        int largest = 0;
        for (float dx = -0.55f; dx <= -0.35f; dx += 0.01f)
            largest = std::max(largest, Difference(At(before, middle + Vector2{dx, 0.0f}),
                                                   At(after, middle + Vector2{dx, 0.0f})));
        return largest;
    };
    EXPECT_GT(largestChange(centre), 120);
    const Vector2 farCell = board->IndicesToWorldPosition({0, 3});
    EXPECT_LT(largestChange(farCell), 30);
}

}  // namespace
