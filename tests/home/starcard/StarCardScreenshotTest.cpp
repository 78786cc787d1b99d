/*
 * Renders a partly filled star card into an offscreen image and checks the colours of a few
 * pixels. Presses on the factory bring the card into the wanted state, one draw pass paints it,
 * and world positions are projected through the camera to find the pixels to sample. The limits
 * are loose ranges, so they tell a stamp, paper, gold and the backdrop apart without fixing exact
 * shades.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "home/starcard/HappyStar.h"
#include "home/starcard/HappyStarFactory.h"
#include "home/starcard/StarCard.h"
#include "home/starcard/StarCardPunchTallyRoot.h"
#include "home/starcard/StarCardTemplates.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// The screen and the renderer both take this size. If they differed, a projected position would
// pick the wrong pixel.
constexpr engine::ScreenSize SIZE{540, 960};
// The red part is about 0.16 * 255 = 41, which stays under the limit of 60 in the backdrop check.
const engine::Color BACKDROP{0.16f, 0.2f, 0.36f, 1.0f};

class StarCardScreenshotTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(SIZE);
        renderer = std::make_unique<engine::OffscreenRenderer>(SIZE);
        camera = solvane::testing::AddCamera(8.0f, BACKDROP);
    }
    void TearDown() override {
        // The renderer is released while the engine is still up, before the base fixture takes it
        // down.
        renderer.reset();
        EngineFixture::TearDown();
        // The screen size is global, so the default is put back for the tests that follow.
        engine::Screen::SetSize(engine::Screen::DEFAULT_SIZE);
    }
    // The app takes an absolute time, so the wanted span is added to the current one.
    void Advance(double seconds) { app->AdvanceTo(engine::Time::ElapsedTimeAsDouble() + seconds); }
    engine::Color32 PixelAtWorld(const engine::Vector3& world) const {
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return solvane::testing::PixelAt(*renderer, screen.x, screen.y);
    }

    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
    engine::Camera* camera = nullptr;
};

// Two stars punched, a third waiting at the centre: the punched slots show
// their orange stamp, the empty ones the card's paper, the star its gold.
TEST_F(StarCardScreenshotTest, PunchedAndEmptySlotsAndTheWaitingStarShow) {
    StarCardTemplates::Parts parts = StarCardTemplates::Build(nullptr, {0.0f, -4.0f, 0.0f});
    Step();
    // Each star takes two presses, one to reveal it and one to send it. The wait lasts slightly
    // longer than the flight, so that the star has landed and punched its slot.
    for (int star = 0; star < 2; ++star) {
        parts.factory->OnStarButtonClick();
        Step();
        parts.factory->OnStarButtonClick();
        Advance(HappyStar::FLIGHT_SECONDS + 0.1);
    }
    // A single press this time, so the third star stays at the centre and is not sent off.
    parts.factory->OnStarButtonClick();
    Advance(0.2);
    engine::DrawPass pass;
    pass.Render(*renderer);
    // When the variable is set, its value is the path where the frame is saved for a look by eye.
    // Otherwise no file is written.
    if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
        renderer->SaveScreenshot(keep);

    // Two stars fill slots 0 and 1, so slot 1 is punched and slot 3 is still empty.
    const engine::Color32 punched = PixelAtWorld(parts.card->TallyAt(1)->GetTransform()->Position());
    const engine::Color32 empty = PixelAtWorld(parts.card->TallyAt(3)->GetTransform()->Position() +
                                               engine::Vector3{0.0f, -0.3f, 0.0f});
    const engine::Color32 star = PixelAtWorld({0.0f, 0.2f, 0.0f});
    const engine::Color32 backdrop = PixelAtWorld({0.0f, 5.0f, 0.0f});
    // The casts make the channels print as numbers, since a byte-sized channel would be streamed
    // as a character.
    SCOPED_TRACE(::testing::Message() << "punched " << int(punched.r) << "," << int(punched.g)
                                      << "," << int(punched.b) << " empty " << int(empty.r) << ","
                                      << int(empty.g) << "," << int(empty.b) << " star "
                                      << int(star.r) << "," << int(star.g) << "," << int(star.b));
    EXPECT_GT(punched.r, 200);  // the stamp's yellow star on orange
    EXPECT_GT(punched.g, 150);
    EXPECT_LT(punched.b, 120);
    EXPECT_GT(empty.r, 220);  // pale paper-coloured slot
    EXPECT_GT(empty.b, 120);
    EXPECT_GT(star.r, 220);  // gold
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 140);
    EXPECT_LT(backdrop.r, 60);
}

}  // namespace
