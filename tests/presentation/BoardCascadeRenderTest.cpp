#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;

constexpr int SIZE = 9;
constexpr int PIXELS = 1000;  // 100 pixels per world unit under a camera of size 5
const char COLOURS[] = {'R', 'G', 'B', 'Y', 'P', 'C'};

// The centre colour of each classic diz's sprite.
Color32 CentreColourOf(DizColor color) {
    switch (color) {
        case DizColor::Red:
            return {244, 67, 54};
        case DizColor::Green:
            return {76, 175, 80};
        case DizColor::Blue:
            return {33, 150, 243};
        case DizColor::Yellow:
            return {255, 235, 59};
        case DizColor::Purple:
            return {171, 71, 188};
        case DizColor::Cyan:
            return {38, 198, 218};
        default:
            return {};
    }
}

// Colours by (x + 2y) mod 6: no three alike in any row or column, so the board
// rests until the claw takes a diz out of its middle. The bottom row starts
// "R R G R" so that a move is left and the board never needs a shuffle.
std::string RestingRows() {
    std::string rows;
    for (int y = SIZE - 1; y >= 0; --y) {
        for (int x = 0; x < SIZE; ++x) {
            const bool move = y == 0 && x < 4;
            rows += move ? "RRGR"[x] : COLOURS[(x + 2 * y) % 6];
            rows += x + 1 < SIZE ? " " : "\n";
        }
    }
    return rows;
}

class BoardCascadeRenderTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        engine::Random::InitState(5);
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{PIXELS, PIXELS});
        solvane::testing::AddCamera(5.0f, engine::Color::Black());
    }
    void TearDown() override {
        renderer.reset();
        TurnFixture::TearDown();
    }

    solvane::testing::PngImage Draw(const std::string& name) {
        engine::DrawPass pass;
        pass.Render(*renderer);
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(std::string(keep) + "-" + name + ".png");
        const auto path = dataDir / (name + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return solvane::testing::PngImage(path);
    }
    std::pair<int, int> PixelOf(const engine::Vector3& world) const {
        return {static_cast<int>(PIXELS / 2 + 100.0f * world.x),
                static_cast<int>(PIXELS / 2 - 100.0f * world.y)};
    }
    std::pair<int, int> CentreOf(IntVector2 cell) {
        const engine::Vector3 world =
            board->LayerController()
                .GetLayerTransform(BoardLayerController::ItemLayer::Davi)
                ->TransformPoint(board->IndicesToLocalPosition(cell).ToVector3());
        return PixelOf(world);
    }
    // Checks the centre of every diz at rest (not the taken one) against its
    // colour; returns how many there were.
    int ExpectRestingColours(const solvane::testing::PngImage& frame, IntVector2 taken) {
        int resting = 0;
        for (int x = 0; x < SIZE; ++x) {
            for (int y = 0; y < SIZE; ++y) {
                const Diz* diz = DizAt({x, y});
                if (!diz || diz->IsVisualAnimating() || (x == taken.x && y == taken.y))
                    continue;
                ++resting;
                const auto [px, py] = CentreOf({x, y});
                const Color32 expected = CentreColourOf(diz->GetDizColor());
                EXPECT_TRUE(solvane::testing::Near(frame.At(px, py), expected, 12))
                    << "cell (" << x << ", " << y << "): got "
                    << solvane::testing::Describe(frame.At(px, py)) << ", want "
                    << solvane::testing::Describe(expected);
            }
        }
        return resting;
    }
    static std::vector<engine::ParticleSystem*> ParticleSystemsShown() {
        std::vector<engine::ParticleSystem*> shown;
        for (engine::Renderer* renderer : engine::Renderer::ActiveInstances())
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(renderer))
                shown.push_back(particles);
        return shown;
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(BoardCascadeRenderTest, RestingDaviShowTheirColoursAndABreakShowsItsParticles) {
    MakePlayBoard(RestingRows().c_str(),
                  {GoalData(500, GoalVariantType::ByColor, DizColor::Blue, BoardItemType::None)});
    Step();
    const IntVector2 taken{4, 4};
    ASSERT_TRUE(Turns().PerformGameBoardTurnViaIgpuClaw(DizAt(taken)));
    const double turnStart = engine::Time::ElapsedTimeAsDouble();

    // The break: the taken diz shrinks for 0.35 s in a burst of particles.
    app->AdvanceTo(turnStart + 0.07, 1.0 / 100.0);
    const solvane::testing::PngImage breaking = Draw("break");
    ASSERT_TRUE(breaking.IsLoaded());
    // The davi above it already belong to their new cells and wait to fall.
    EXPECT_EQ(ExpectRestingColours(breaking, taken), SIZE * SIZE - (SIZE - taken.y));

    // The same frame without the particles: they are what differs, and only
    // around the break.
    const std::vector<engine::ParticleSystem*> bursts = ParticleSystemsShown();
    ASSERT_FALSE(bursts.empty());
    for (engine::ParticleSystem* burst : bursts) {
        EXPECT_GT(burst->AliveParticleCount(), 0);
        burst->SetEnabled(false);
    }
    const solvane::testing::PngImage bare = Draw("bare");
    for (engine::ParticleSystem* burst : bursts)
        burst->SetEnabled(true);
    const auto [cx, cy] = CentreOf(taken);
    int changedNearBreak = 0;
    int changedElsewhere = 0;
    for (int py = 0; py < PIXELS; py += 2) {
        for (int px = 0; px < PIXELS; px += 2) {
            if (solvane::testing::Near(breaking.At(px, py), bare.At(px, py), 4))
                continue;
            const bool nearBreak = std::abs(px - cx) <= 120 && std::abs(py - cy) <= 120;
            (nearBreak ? changedNearBreak : changedElsewhere)++;
        }
    }
    EXPECT_GT(changedNearBreak, 400) << "the burst covers a good part of its cell";
    EXPECT_EQ(changedElsewhere, 0);

    // The cascade: the column above the emptied cell is half-way through its
    // first step down; every other diz rests in its colour.
    app->AdvanceTo(turnStart + 0.35 + 0.07, 1.0 / 100.0);
    const solvane::testing::PngImage falling = Draw("cascade");
    ASSERT_TRUE(falling.IsLoaded());
    EXPECT_EQ(ExpectRestingColours(falling, taken), SIZE * SIZE - (SIZE - taken.y))
        << "only the column above the break moves";
}

}  // namespace
