/*
 * Plays the reveal of a stage in which each sprite is hidden, flashes through an additive copy
 * taken from a pool, and gets its own colour back. Activating the stage starts it; after that the
 * tests move the clock and compare copies and colours at chosen moments. They also cover hiding
 * the stage halfway and running without the effect template. Copies hang under the sprites they
 * cover, so the tests find them as child objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "home/world/ChapterWorldEffectTemplates.h"
#include "home/world/PooledChapterWorldEffect.h"
#include "home/world/WorldStageArtFlashReveal.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/Near.h"

using solvane::testing::Near;

namespace {

using Reveal = WorldStageArtFlashReveal;
// Checks at a time boundary add a few of these, so the frame that crosses it has surely run.
constexpr double FRAME = 1.0 / 60.0;
const std::string EFFECT_KEY =
    std::string(PooledChapterWorldEffect::PREFAB_PATH_FOLDER) + Reveal::EFFECT_NAME;
// When the k-th sprite's whole flash is over.
constexpr float FlashEnd(int k) {
    // The index counts sprites, not renderers: with three sprites the last is k = 2, which starts
    // 2 * 0.075 = 0.15 s in.
    return Reveal::DEFAULT_STAGGER_SECONDS * static_cast<float>(k) + Reveal::FLASH_IN_SECONDS +
           Reveal::HOLD_SECONDS + Reveal::FLASH_OUT_SECONDS;
}

class WorldStageArtFlashRevealTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ChapterWorldEffectTemplates::Register();
        stage = engine::GameObject::Create("Stage");
        // Kept inactive while it is built, so the reveal begins when a test activates the stage,
        // with all its pieces in place.
        stage->SetActive(false);
        // Three sprites, a renderer without one between them, each its own colour.
        const char* shapes[] = {"Sprites/Shapes/Circle", "", "Sprites/Shapes/Square",
                                "Sprites/Shapes/Frame"};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* piece =
                engine::GameObject::Create("Piece" + std::to_string(i), stage->GetTransform());
            piece->GetTransform()->SetLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
            auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
            // An empty name leaves the renderer without a sprite, the case the reveal has to skip.
            if (*shapes[i])
                renderer->SetSprite(engine::Sprite::FromTexture(shapes[i]));
            // The third colour has an alpha of 0.8, so restoring every sprite to full opacity
            // would be noticed.
            renderer->SetColor(COLOURS[i]);
            renderer->SetSortingOrder(i + 1);
            renderers.push_back(renderer);
        }
        reveal = stage->AddComponent<Reveal>();
    }

    void Advance(double seconds) { app->AdvanceTo(engine::Time::ElapsedTimeAsDouble() + seconds); }
    // The pool must exist by now, since the lookup is not checked for null; the tests call this
    // only after activating the stage.
    int CopiesOut() const { return DeltaPoolController::GetPoolForKey(EFFECT_KEY)->SpawnedCount(); }
    // The glowing copy under a sprite, or null.
    engine::SpriteRenderer* CopyOf(int piece) const {
        engine::GameObject* object = renderers[piece]->GetGameObject();
        return object->ChildCount() ? object->ChildAt(0)->GetComponent<engine::SpriteRenderer>()
                                    : nullptr;
    }
    bool CopyShown(int piece) const {
        engine::SpriteRenderer* copy = CopyOf(piece);
        return copy && copy->GetGameObject()->ActiveSelf();
    }

    static constexpr engine::Color COLOURS[4] = {{1.0f, 0.2f, 0.2f, 1.0f},
                                                 {0.2f, 1.0f, 0.2f, 1.0f},
                                                 {0.2f, 0.4f, 1.0f, 0.8f},
                                                 {1.0f, 1.0f, 0.0f, 1.0f}};
    solvane::testing::ScopedResourceRoots roots;
    engine::GameObject* stage = nullptr;
    std::vector<engine::SpriteRenderer*> renderers;
    Reveal* reveal = nullptr;
};

TEST_F(WorldStageArtFlashRevealTest, SpritesFlashInTurnAndComeBackToTheirOwnLook) {
    stage->SetActive(true);
    ASSERT_TRUE(DeltaPoolController::HasPoolForKey(EFFECT_KEY));
    // Copies out plus copies at rest match the pool's size, so the reveal made none beyond it.
    EXPECT_EQ(CopiesOut() + DeltaPoolController::GetPoolForKey(EFFECT_KEY)->Size(),
              Reveal::EFFECT_POOL_SIZE);
    EXPECT_EQ(CopiesOut(), 3) << "the renderer without a sprite gets no copy";
    EXPECT_EQ(CopyOf(1), nullptr);
    EXPECT_TRUE(Near(renderers[1]->GetColor(), COLOURS[1])) << "and is not hidden";
    // These are the pieces with a sprite. They are hidden through alpha alone, which leaves their
    // hue readable.
    for (int piece : {0, 2, 3}) {
        SCOPED_TRACE(piece);
        EXPECT_FLOAT_EQ(renderers[piece]->GetColor().a, 0.0f);
        EXPECT_FLOAT_EQ(renderers[piece]->GetColor().r, COLOURS[piece].r) << "hue kept";
        engine::SpriteRenderer* copy = CopyOf(piece);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetSprite(), renderers[piece]->GetSprite());
        EXPECT_EQ(copy->GetBlendMode(), engine::BlendMode::Additive);
        EXPECT_EQ(copy->SortingOrder(), renderers[piece]->SortingOrder());
        EXPECT_TRUE(Near(copy->GetTransform()->Position(),
                         renderers[piece]->GetTransform()->Position() +
                             engine::Vector3{0, 0, -Reveal::COPY_DEPTH_OFFSET}));
    }

    // The stagger counts only sprites: 0, 0.075 and 0.15 s.
    struct Moment {
        const char* name;
        double at;
        bool shown[3];
    };
    const Moment moments[] = {
        {"first at once", 2 * FRAME, {true, false, false}},
        {"second after one stagger", 0.075 + 2 * FRAME, {true, true, false}},
        {"third after two", 0.15 + 2 * FRAME, {true, true, true}},
    };
    // Moments count from the start of the reveal while Advance takes a difference, so the second
    // step is 0.075 s long.
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        Advance(m.at - now);
        now = m.at;
        EXPECT_EQ(CopyShown(0), m.shown[0]);
        // Piece 1 has no sprite, so piece 2 is the second to flash and piece 3 the third.
        EXPECT_EQ(CopyShown(2), m.shown[1]);
        EXPECT_EQ(CopyShown(3), m.shown[2]);
    }
    EXPECT_LT(CopyOf(0)->GetColor().a, 0.1f) << "expo-in starts slowly";
    // Brings the clock to two frames past the first flash-in. The third copy started 0.15 s later,
    // so it is not at its peak and its sparkles are still off.
    Advance(Reveal::FLASH_IN_SECONDS - now + 2 * FRAME);
    EXPECT_NEAR(CopyOf(0)->GetColor().a, 1.0f, 1e-3f);
    EXPECT_TRUE(CopyOf(0)->GetGameObject()->ChildAt(0)->ActiveSelf()) << "sparkles on";
    EXPECT_FALSE(CopyOf(3)->GetGameObject()->ChildAt(0)->ActiveSelf());

    // The clock stands at the flash-in time plus two frames, so this lands four frames after the
    // last flash ends.
    Advance(FlashEnd(2) - Reveal::FLASH_IN_SECONDS + 2 * FRAME);
    EXPECT_FALSE(reveal->IsRevealing());
    for (int piece = 0; piece < 4; ++piece)
        EXPECT_TRUE(Near(renderers[piece]->GetColor(), COLOURS[piece])) << piece;
    EXPECT_EQ(CopiesOut(), 3) << "copies go back a while after the reveal";
    Advance(Reveal::RECYCLE_AFTER_SECONDS);
    EXPECT_EQ(CopiesOut(), 0);
}

TEST_F(WorldStageArtFlashRevealTest, HidingTheStageMidRevealRestoresItsSprites) {
    stage->SetActive(true);
    // Later than the last start at 0.15 s, so all three flashes have begun when the stage is
    // hidden.
    Advance(0.2);
    stage->SetActive(false);
    // No time passes after hiding: copies and colours must be back at once, not after the recycle
    // delay.
    EXPECT_EQ(CopiesOut(), 0);
    for (int piece = 0; piece < 4; ++piece)
        EXPECT_TRUE(Near(renderers[piece]->GetColor(), COLOURS[piece])) << piece;

    // Shown again, the reveal remembers the sprites' own colours.
    stage->SetActive(true);
    // Covers a whole second reveal and its recycle delay. Had the first run's hidden colours been
    // taken as the originals, the sprites would end up with alpha 0.
    Advance(FlashEnd(2) + Reveal::RECYCLE_AFTER_SECONDS + 4 * FRAME);
    for (int piece = 0; piece < 4; ++piece)
        EXPECT_TRUE(Near(renderers[piece]->GetColor(), COLOURS[piece])) << piece;
    EXPECT_EQ(CopiesOut(), 0);
    // Four includes the renderer without a sprite; collecting again while copies hung under the
    // sprites would give more.
    EXPECT_EQ(reveal->RenderersFromRoot().size(), 4u) << "collected once, copies not included";
}

TEST_F(WorldStageArtFlashRevealTest, WithoutTheEffectTemplateTheStageShowsAsItIs) {
    // Undoes the registration from the set-up, and has to come before the stage is activated.
    engine::Resources::UnregisterTemplate(EFFECT_KEY);
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "no effect template");
    stage->SetActive(true);
    // Checked without advancing the clock, so the sprites must not be left hidden when there is no
    // copy to flash for them.
    for (int piece = 0; piece < 4; ++piece)
        EXPECT_TRUE(Near(renderers[piece]->GetColor(), COLOURS[piece])) << piece;
}

}  // namespace
