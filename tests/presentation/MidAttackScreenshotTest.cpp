#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/GameBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "presentation/AirplaneDizVisual.h"
#include "presentation/AirplaneProjectile.h"
#include "presentation/DiscoballProjectile.h"
#include "presentation/MeteorDizVisual.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

// A vertical meteor set off by the claw between an airplane and a discoball,
// drawn offscreen 0.75 s in: the meteor's projectiles shoot up and down
// the column, the airplane's rocket has taken off and the discoball's beams
// are on their way. 400 x 800 pixels, a camera of orthographic size 7 at the
// origin, so the column's projectiles are still in the picture.
class MidAttackScreenshotTest : public solvane::testing::TurnFixture {
protected:
    static constexpr float ORTHOGRAPHIC_SIZE = 7.0f;
    static constexpr float PIXELS_PER_UNIT = 800.0f / (2.0f * ORTHOGRAPHIC_SIZE);
    // A channel this far from the frame without the object counts as its pixel.
    static constexpr int CHANGED = 48;
    // Pixels around a probe that must show the object.
    static constexpr int PROBE_RADIUS = 5;
    static constexpr int ENOUGH_PIXELS = 10;

    void SetUp() override {
        TurnFixture::SetUp();
        engine::Random::InitState(3);
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{400, 800});
        solvane::testing::AddCamera(ORTHOGRAPHIC_SIZE, engine::Color::Black());
    }
    void TearDown() override {
        renderer.reset();
        TurnFixture::TearDown();
    }

    std::filesystem::path Draw(const std::string& name) {
        engine::DrawPass pass;
        pass.Render(*renderer);
        const auto path = dataDir / (name + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return path;
    }

    static std::pair<int, int> PixelOf(const engine::Vector3& world) {
        return {static_cast<int>(200.0f + PIXELS_PER_UNIT * world.x),
                static_cast<int>(400.0f - PIXELS_PER_UNIT * world.y)};
    }

    // How many pixels around `world` the shot shows differently from a shot
    // without the object.
    static int ChangedPixels(const solvane::testing::PngImage& with,
                             const solvane::testing::PngImage& without,
                             const engine::Vector3& world) {
        const auto [cx, cy] = PixelOf(world);
        int changed = 0;
        for (int y = cy - PROBE_RADIUS; y <= cy + PROBE_RADIUS; ++y) {
            for (int x = cx - PROBE_RADIUS; x <= cx + PROBE_RADIUS; ++x) {
                if (x < 0 || y < 0 || x >= with.Width() || y >= with.Height())
                    continue;
                const engine::Color32 a = with.At(x, y);
                const engine::Color32 b = without.At(x, y);
                if (std::abs(a.r - b.r) > CHANGED || std::abs(a.g - b.g) > CHANGED ||
                    std::abs(a.b - b.b) > CHANGED)
                    ++changed;
            }
        }
        return changed;
    }

    // Draws the frame with and without `object`, and counts its pixels at `world`.
    int Shows(engine::GameObject* object, const engine::Vector3& world, const std::string& name) {
        const auto with = Draw(name + "-with");
        object->SetActive(false);
        const auto without = Draw(name + "-without");
        object->SetActive(true);
        solvane::testing::PngImage a(with);
        solvane::testing::PngImage b(without);
        EXPECT_TRUE(a.IsLoaded() && b.IsLoaded());
        return a.IsLoaded() && b.IsLoaded() ? ChangedPixels(a, b, world) : 0;
    }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(MidAttackScreenshotTest, RocketMeteorProjectilesAndDiscoBeamsShowInTheirPlaces) {
    MakePlayBoard(
        "R G B\n"
        "G B R\n"
        "B A G\n"
        "Y M| Y\n"
        "R D B\n"
        "G B R\n"
        "B R G",
        {GoalData(500, GoalVariantType::ByColor, DizColor::Blue, BoardItemType::None)});
    auto* meteor = dynamic_cast<MeteorDizVisual*>(DizAt({1, 3})->Visuals());
    auto* plane = dynamic_cast<AirplaneDizVisual*>(DizAt({1, 4})->Visuals());
    const engine::Vector3 discoball = DizAt({1, 2})->Visuals()->GetTransform()->Position();
    ASSERT_NE(meteor, nullptr);
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(Turns().PerformGameBoardTurnViaIgpuClaw(DizAt({1, 3})));
    RunFor(0.75);
    // SOLVANE_KEEP_FRAME=file.png keeps the shot to look at.
    if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME")) {
        engine::DrawPass pass;
        pass.Render(*renderer);
        renderer->SaveScreenshot(keep);
    }

    struct Probe {
        std::string name;
        engine::GameObject* object;
        engine::Vector3 world;
    };
    std::vector<Probe> probes;
    MeteorProjectileVertical* column = meteor->verticalProjectiles.Get();
    ASSERT_NE(column, nullptr);
    for (engine::GameObject* projectile : {column->TopProjectile(), column->BottomProjectile()})
        probes.push_back({"meteor projectile " + projectile->Name(), projectile,
                          projectile->GetTransform()->Position()});
    AirplaneProjectile* rocket = plane->RocketAt(0);
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->body.Get(), nullptr);
    EXPECT_GT(rocket->Height(), 0.5f) << "the rocket has taken off";
    probes.push_back(
        {"rocket", rocket->body.Get(), rocket->body.Get()->GetTransform()->Position()});
    int beams = 0;
    // The beams still waiting on the discoball cover one another: only those
    // under way are looked for.
    for (DiscoballProjectile* beam : engine::Object::FindObjectsOfType<DiscoballProjectile>()) {
        if ((beam->GetTransform()->Position() - discoball).Magnitude() < 0.3f)
            continue;
        probes.push_back({"disco beam " + std::to_string(beams++), beam->GetGameObject(),
                          beam->GetTransform()->Position()});
    }
    EXPECT_GT(beams, 0) << "the discoball's beams are on their way";

    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        // On the screen, out of the cells it started from.
        const auto [x, y] = PixelOf(probe.world);
        EXPECT_TRUE(x >= 0 && x < 400 && y >= 0 && y < 800) << x << ", " << y;
        EXPECT_GE(Shows(probe.object, probe.world, "probe"), ENOUGH_PIXELS);
    }
    // The meteor's projectiles are well out along its column, not on it.
    const engine::Vector3 at = meteor->GetTransform()->Position();
    EXPECT_GT(column->TopProjectile()->GetTransform()->Position().y - at.y, 2.0f);
    EXPECT_GT(at.y - column->BottomProjectile()->GetTransform()->Position().y, 2.0f);
    // A column meteor never shows its row pair.
    MeteorProjectileHorizontal* row = meteor->horizontalProjectiles.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
}

}  // namespace
