#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "presentation/boosters/IgpuHeroTemplates.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"
#include "presentation/commands/LaserGunShootsBoardItemCommand.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::Vector2;

// The heroes drawn over a board offscreen, one cell 100 pixels.
class IgpuHeroRenderTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{600, 600});
        solvane::testing::AddCamera(3.0f, engine::Color::Black());
        MakePlayBoard(
            "G B Y P\n"
            "B Y P G\n"
            "Y P G B\n"
            "R R G R",
            {GoalData::ViaColor(30, DizColor::Red)}, 5);
        inventory->SetIgpuNum(IGPUType::Claw, 1);
        inventory->SetIgpuNum(IGPUType::LaserGun, 1);
    }
    void TearDown() override {
        renderer.reset();
        TurnFixture::TearDown();
    }
    solvane::testing::PngImage Draw(const std::string& name) {
        engine::DrawPass pass;
        pass.Render(*renderer);
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(std::filesystem::path(keep) / (name + ".png"));
        const auto path = dataDir / (name + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return solvane::testing::PngImage(path);
    }
    static Color32 At(const solvane::testing::PngImage& image, Vector2 world) {
        return image.At(static_cast<int>(300.0f + 100.0f * world.x),
                        static_cast<int>(300.0f - 100.0f * world.y));
    }
    // The beam's white core and its pink glow are both bright in red and blue.
    static bool IsBeam(Color32 c) { return c.r > 200 && c.b > 120; }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// Mid-shot, the beams cross the whole board along the tapped diz's row and column.
TEST_F(IgpuHeroRenderTest, TheLaserBeamsCrossTheRowAndColumnOfTheTappedDiz) {
    const IntVector2 target{1, 2};
    const Vector2 centre = board->IndicesToWorldPosition(target);
    inputManager->SetCurrentInputMode(GameInputMode::IgpuLaserGunSelectionMode);
    BoardInput().OnDizTouched(DizAt(target));
    RunFor(0.5);
    const solvane::testing::PngImage image = Draw("laser");
    ASSERT_TRUE(image.IsLoaded());
    // Probed past the board's frame, on the black around it: only a beam lights it.
    constexpr float PAST_THE_BOARD = 2.7f;
    EXPECT_TRUE(IsBeam(At(image, {PAST_THE_BOARD, centre.y})));
    EXPECT_TRUE(IsBeam(At(image, {-PAST_THE_BOARD, centre.y})));
    EXPECT_TRUE(IsBeam(At(image, {centre.x, -PAST_THE_BOARD})));
    EXPECT_TRUE(IsBeam(At(image, {centre.x, PAST_THE_BOARD})));
    // Off the row and the column there is no beam.
    EXPECT_FALSE(IsBeam(At(image, {PAST_THE_BOARD, -PAST_THE_BOARD})));
}

// At the squash the claw sits on the tapped diz, its cable running up out of the board.
TEST_F(IgpuHeroRenderTest, TheClawSitsOnTheDizWhenItSquashes) {
    const IntVector2 target{2, 1};
    const Vector2 centre = board->IndicesToWorldPosition(target);
    const solvane::testing::PngImage before = Draw("claw-before");
    inputManager->SetCurrentInputMode(GameInputMode::IgpuClawSelectionMode);
    BoardInput().OnDizTouched(DizAt(target));
    RunFor(IgpuHeroTemplates::CLAW_SQUASH_TIME - 0.05);
    const solvane::testing::PngImage image = Draw("claw");
    ASSERT_TRUE(image.IsLoaded() && before.IsLoaded());
    auto changed = [&](Vector2 at) {
        const Color32 a = At(before, at);
        const Color32 b = At(image, at);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    };
    EXPECT_TRUE(changed(centre + Vector2{0.0f, 0.3f}));
    // The cable above the board.
    EXPECT_TRUE(changed({centre.x, 2.6f}));
}

}  // namespace
