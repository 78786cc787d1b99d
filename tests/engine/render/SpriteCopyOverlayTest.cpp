/*
 * Checks an overlay that takes over another sprite's look and draws it again above the source.
 * Each test adds sprites to a scene with a camera, lets the overlay copy one of them, and then
 * looks either at the overlay's own renderer or at the textures a draw pass sends to the recorder,
 * in drawing order. The copy is a snapshot, so it changes only when it is taken again or dropped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/SpriteCopyOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RecordingRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteCopyOverlay;
using engine::SpriteRenderer;
using solvane::testing::Near;
using Strings = std::vector<std::string>;

class SpriteCopyOverlayTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        solvane::testing::AddCamera(4.0f, Color::Black());
    }

    // The floor is set before the overlay is handed out, so it already counts in the first
    // CopyFrom.
    static SpriteCopyOverlay* MakeOverlay(int minimumOrder = 0) {
        auto* overlay = GameObject::Create("Overlay")->AddComponent<SpriteCopyOverlay>();
        overlay->minimumSortingOrder = minimumOrder;
        return overlay;
    }

    // Each call runs a fresh pass into the shared recorder. The returned list covers the latest
    // pass alone, so a test can render twice and compare each result by itself.
    Strings Render() {
        engine::DrawPass pass;
        pass.Render(recorder);
        return recorder.Draws();
    }

    solvane::testing::RecordingRenderer recorder;
};

TEST_F(SpriteCopyOverlayTest, TheCopyTakesTheSourcesLookAndDrawsAboveIt) {
    SpriteRenderer* item = solvane::testing::AddSprite("Item", "item", {0, 0, 0});
    item->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    item->SetFlipX(true);
    item->SetSortingOrder(2);
    // Same order as the item and activated after it: drawn over the item.
    solvane::testing::AddSprite("Cover", "cover", {0, 0, 0})->SetSortingOrder(2);
    SpriteCopyOverlay* overlay = MakeOverlay();

    ASSERT_TRUE(overlay->CopyFrom(*item));
    const SpriteRenderer* copy = overlay->Renderer();
    EXPECT_EQ(copy->GetSprite(), item->GetSprite());
    EXPECT_TRUE(Near(copy->GetColor(), item->GetColor()));
    EXPECT_TRUE(copy->FlipX());
    EXPECT_FALSE(copy->FlipY());
    EXPECT_EQ(copy->SortingLayerID(), item->SortingLayerID());
    // Item and cover share order 2, and the copy gets max(2 + 1, 0) = 3. The item's texture
    // therefore shows up a second time, after the cover.
    EXPECT_EQ(Render(), (Strings{"item", "cover", "item"}));

    // A snapshot: the source changing afterwards leaves the copy as it was.
    item->SetSprite(engine::Sprite::FromTexture("changed"));
    EXPECT_EQ(Render(), (Strings{"changed", "cover", "item"}));
}

TEST_F(SpriteCopyOverlayTest, TheCopysOrderIsAboveTheSourceAndNeverBelowItsFloor) {
    struct Case {
        const char* name;
        int sourceOrder;
        int minimumOrder;
        int expected;
    };
    // The expected order is the larger of source + 1 and the floor: source 10 with floor 5 gives
    // 11, while source 0 with floor 5 gives 5. A negative source follows the same rule, -4 giving
    // -3.
    const Case cases[] = {
        {"one above the source", 0, 0, 1},
        {"a source above the floor", 10, 5, 11},
        {"the floor over a low source", 0, 5, 5},
        {"a source below zero", -4, -10, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* item = solvane::testing::AddSprite("Item", "item", {0, 0, 0});
        item->SetSortingOrder(c.sourceOrder);
        SpriteCopyOverlay* overlay = MakeOverlay(c.minimumOrder);
        ASSERT_TRUE(overlay->CopyFrom(*item));
        EXPECT_EQ(overlay->Renderer()->SortingOrder(), c.expected);
    }
}

TEST_F(SpriteCopyOverlayTest, PlaceOverPutsTheCopyAtTheSourcesWorldPositionNearerTheViewer) {
    GameObject* board = GameObject::Create("Board");
    board->GetTransform()->SetPosition({3.0f, -2.0f, 1.0f});
    SpriteRenderer* item = solvane::testing::AddSprite("Item", "item", {0, 0, 0});
    item->GetTransform()->SetParent(board->GetTransform(), false);
    item->GetTransform()->SetLocalPosition({0.5f, 0.25f, 0.0f});
    SpriteCopyOverlay* overlay = MakeOverlay();

    ASSERT_TRUE(overlay->PlaceOver(*item, 0.01f));
    // The overlay is not a child of the board, so it must use the item's world position: 3 + 0.5,
    // -2 + 0.25 and 1 + 0. The distance is taken off z because a smaller z is nearer the viewer.
    EXPECT_TRUE(Near(overlay->GetTransform()->Position(), {3.5f, -1.75f, 1.0f - 0.01f}));
}

TEST_F(SpriteCopyOverlayTest, NothingToCopyOrADisabledOverlayDrawsNothing) {
    SpriteRenderer* item = solvane::testing::AddSprite("Item", "item", {0, 0, 0});
    // This renderer is never given a sprite, which makes it a source with nothing to copy.
    SpriteRenderer* blank = GameObject::Create("Blank")->AddComponent<SpriteRenderer>();
    SpriteCopyOverlay* overlay = MakeOverlay();

    ASSERT_TRUE(overlay->CopyFrom(*item));
    // A source without a picture drops the last copy instead of keeping it.
    EXPECT_FALSE(overlay->CopyFrom(*blank));
    EXPECT_FALSE(overlay->HasCopy());
    // PlaceOver reports a blank source the same way as CopyFrom, so a caller can test either
    // result.
    EXPECT_FALSE(overlay->PlaceOver(*blank, 0.01f));
    EXPECT_EQ(Render(), (Strings{"item"}));

    // Back to its pool and out again: the old copy does not come back.
    ASSERT_TRUE(overlay->CopyFrom(*item));
    overlay->GetGameObject()->SetActive(false);
    overlay->GetGameObject()->SetActive(true);
    EXPECT_FALSE(overlay->HasCopy());
    EXPECT_EQ(Render(), (Strings{"item"}));

    // Copying itself is refused rather than drawing itself twice.
    ASSERT_TRUE(overlay->CopyFrom(*item));
    // The refused call also drops the copy taken just before, as a blank source does.
    EXPECT_FALSE(overlay->CopyFrom(*overlay->Renderer()));
    EXPECT_FALSE(overlay->HasCopy());
}

}  // namespace
