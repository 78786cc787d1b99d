/*
 * Checks the order in which a draw pass paints a frame, from the bare key comparison up to
 * cameras, masks and the vertices of a sprite. The fixture defines three sorting layers, and its
 * sprites use their name as texture path, so a recorder standing in for the real renderer lists
 * what was drawn by name. Tests look at the draws alone when order is the point, and at the full
 * call list when clears and mask groups matter too. The sorting layers are static, so tests that
 * define them must reset them afterwards.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RecordingRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::DrawPass;
using engine::GameObject;
using engine::SortingLayers;
using engine::SpriteMask;
using engine::SpriteMaskInteraction;
using engine::SpriteRenderer;
using Strings = std::vector<std::string>;

TEST(DrawOrderKeyTest, LayerThenOrderThenFartherFirstThenActivation) {
    struct Case {
        const char* what;
        DrawPass::SortKey a;
        DrawPass::SortKey b;
        bool aFirst;
    };
    // Key fields are layer value, order, z and activation number. Where a field decides, later
    // ones are mostly set to argue the other way: in the first case order 50 and activation 9
    // would put a last, yet layer -1 puts it first.
    const Case cases[] = {
        {"a layer behind wins over a higher order", {-1, 50, 0.0f, 9}, {0, 0, 0.0f, 0}, true},
        {"a layer in front loses to a lower order", {1, -50, 0.0f, 0}, {0, 0, 0.0f, 9}, false},
        {"a lower order is drawn first", {0, 1, -5.0f, 9}, {0, 2, 5.0f, 0}, true},
        {"negative orders come before zero", {0, -3, 0.0f, 9}, {0, 0, 0.0f, 0}, true},
        {"farther (larger z) is drawn first", {0, 0, 2.0f, 9}, {0, 0, 1.0f, 0}, true},
        {"nearer is drawn later", {0, 0, -1.0f, 0}, {0, 0, 0.0f, 9}, false},
        {"a tie goes by activation", {0, 0, 0.0f, 3}, {0, 0, 0.0f, 4}, true},
        {"a key is not before itself", {0, 0, 0.0f, 3}, {0, 0, 0.0f, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawPass::DrawsBefore(c.a, c.b), c.aFirst) << c.what;
        // A sort needs an order in which two keys never both come before each other. The reverse
        // is skipped when a isn't first, because equal keys give false both ways.
        if (c.aFirst) {
            EXPECT_FALSE(DrawPass::DrawsBefore(c.b, c.a)) << c.what << " (reversed)";
        }
    }
}

// Gives each test the layers Back, Default and Front, with values -1, 0 and 1, and a recorder to
// draw into. The layers are defined after the base set-up and reset before the base tear-down, so
// they don't leak into other tests.
class DrawPassTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SortingLayers::Define({"Back", "Default", "Front"});
    }
    void TearDown() override {
        SortingLayers::Reset();
        EngineFixture::TearDown();
    }

    // A sprite whose texture path is its name, so the recorder shows who drew.
    SpriteRenderer* Sprite(const std::string& name, const char* layer = "Default", int order = 0,
                           float z = 0.0f) {
        SpriteRenderer* renderer = solvane::testing::AddSprite(name, name, {0.0f, 0.0f, z});
        // The name must be one of the layers defined in SetUp; an unknown one is ignored with a
        // warning and the sprite would stay in its previous layer.
        renderer->SetSortingLayerName(layer);
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // Draws one frame with a fresh pass and returns the names in drawing order, without clears or
    // mask calls. A test may call it again after a change and gets the new frame's draws, not both
    // frames' together.
    Strings Render() {
        DrawPass pass;
        pass.Render(recorder);
        return recorder.Draws();
    }

    // Outlives the pass, so a test can read the vertices of the last draw after Render returns.
    solvane::testing::RecordingRenderer recorder;
};

// Sprites are created out of order on purpose. Layer comes first, so "front" is last despite order
// -10 and "back" is first despite 99. In Default at order 0, z 3 goes before 0 and 0 before -1,
// and the two ties keep their creation order.
TEST_F(DrawPassTest, RenderersAreDrawnInSortingOrder) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    Sprite("front", "Front", -10);
    Sprite("near", "Default", 0, -1.0f);
    Sprite("far", "Default", 0, 3.0f);
    Sprite("first tie");
    Sprite("second tie");
    Sprite("order 2", "Default", 2, 9.0f);
    Sprite("back", "Back", 99);
    EXPECT_EQ(Render(),
              (Strings{"back", "far", "first tie", "second tie", "near", "order 2", "front"}));
}

TEST_F(DrawPassTest, OnlyActiveEnabledRenderersInLoadedScenesAreDrawn) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    Sprite("shown");
    Sprite("disabled")->SetEnabled(false);
    SpriteRenderer* hidden = Sprite("under inactive parent");
    GameObject* parent = GameObject::Create("parent");
    hidden->GetTransform()->SetParent(parent->GetTransform());
    // The sprite itself stays enabled; it is hidden through its parent, which is why it must be
    // attached first.
    parent->SetActive(false);
    SpriteRenderer* destroyed = Sprite("destroyed");
    engine::Object::DestroyImmediate(destroyed->GetGameObject());
    SpriteRenderer* reenabled = Sprite("re-enabled");
    reenabled->SetEnabled(false);
    reenabled->SetEnabled(true);
    Sprite("missing texture");  // "missing..." has no texture: nothing drawn

    EXPECT_EQ(Render(), (Strings{"shown", "re-enabled"}));
    // Becoming active again counts as a new activation, so this sprite now comes after
    // "re-enabled" although it was created earlier. All of them tie on layer, order and z.
    parent->SetActive(true);
    EXPECT_EQ(Render(), (Strings{"shown", "re-enabled", "under inactive parent"}));
}

TEST_F(DrawPassTest, CamerasDrawByDepthAndCullingMask) {
    Camera* world = solvane::testing::AddCamera(4.0f, Color::Black());
    world->SetDepth(0.0f);
    // The mask has one bit for each object layer: bit 0 lets layer 0 through, bit 5 layer 5. Each
    // camera thus sees one of the two sprites.
    world->SetCullingMask(1u << 0);
    Camera* hud = solvane::testing::AddCamera(4.0f, Color::Black());
    hud->SetDepth(-1.0f);
    hud->SetCullingMask(1u << 5);
    hud->SetClearFlags(Camera::ClearFlags::Nothing);
    Sprite("on layer 0");
    Sprite("on layer 5")->GetGameObject()->SetLayer(5);
    DrawPass pass;
    pass.Render(recorder);
    // The hud camera (depth -1) draws first over a black clear; the world
    // camera clears with its colour, then draws its own layer.
    EXPECT_EQ(recorder.calls, (Strings{"clear", "on layer 5", "clear", "on layer 0"}));
}

// Even with no camera the frame must be cleared, or it would keep whatever it held before. The
// full call list is compared because the list of draws leaves clears out.
TEST_F(DrawPassTest, WithoutACameraTheFrameIsClearedAndNothingWorldlyDrawn) {
    Sprite("unseen");
    DrawPass pass;
    pass.Render(recorder);
    EXPECT_EQ(recorder.calls, (Strings{"clear"}));
}

// A group draws the mask shapes, then "content", then the renderers they cut. "a" and "b" follow
// each other with the same interaction, so the shapes are drawn once for both. "c" wants the
// outside and needs a group of its own, and "d" is drawn after that group has ended. The rectangle
// records as "plain", the sprite mask by its texture.
TEST_F(DrawPassTest, ConsecutiveMaskedRenderersShareOneGroup) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    Sprite("a", "Default", 1)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Sprite("b", "Default", 2)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Sprite("c", "Default", 3)->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Sprite("d", "Default", 4);
    auto* rectangle = GameObject::Create("rect")->AddComponent<SpriteMask>();
    rectangle->SetRectangle({1.0f, 1.0f});
    auto* shaped = GameObject::Create("shaped")->AddComponent<SpriteMask>();
    shaped->SetSprite(engine::Sprite::FromTexture("mask shape"));
    DrawPass pass;
    pass.Render(recorder);
    EXPECT_EQ(recorder.calls, (Strings{"clear", "mask inside", "plain", "mask shape", "content",
                                       "a", "b", "end mask", "mask outside", "plain", "mask shape",
                                       "content", "c", "end mask", "d"}));
}

TEST_F(DrawPassTest, CustomRangeLimitsWhichRenderersAMaskActsOn) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    // The orders sit on the bounds of the range: 0 equals the lower one, which is excluded, and 5
    // equals the upper one, which is included.
    Sprite("below", "Default", 0)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Sprite("in range", "Default", 5)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Sprite("cut", "Front", 0)->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    // Acts on Default orders 1 to 5: "below" has no mask (so is hidden) and
    // "cut", out of range, shows whole.
    mask->SetCustomRange({0, 0}, {0, 5});
    DrawPass pass;
    pass.Render(recorder);
    // Being inside no mask means being nowhere, so "below" leaves no call at all. Being outside no
    // mask means everywhere, so "cut" is drawn without a group.
    EXPECT_EQ(recorder.calls,
              (Strings{"clear", "mask inside", "plain", "content", "in range", "end mask", "cut"}));
}

// NaN compares false both ways, so it would seem equal to both "far" and "near" while those two
// differ. Such an order breaks the rules std::sort relies on, and its behaviour would be
// undefined. Taken as 0, the sprite falls between 1 and -1.
TEST_F(DrawPassTest, NonFiniteDepthSortsAsZeroInsteadOfBreakingTheSort) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    Sprite("far", "Default", 0, 1.0f);
    Sprite("nan", "Default", 0, std::numeric_limits<float>::quiet_NaN());
    Sprite("near", "Default", 0, -1.0f);
    // Its x and y are finite, so it is drawn, between the two.
    EXPECT_EQ(Render(), (Strings{"far", "nan", "near"}));
}

TEST_F(DrawPassTest, SpriteVerticesFollowPivotFlipAndTransform) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    SpriteRenderer* sprite = Sprite("s");
    engine::Sprite data = engine::Sprite::FromTexture("s", 64.0f);
    data.pivot = {0.0f, 0.0f};  // bottom-left corner on the object
    sprite->SetSprite(data);
    // World zero lies at (200, 400) on the frame, so the pivot at (1, -1) lands on (300, 500). The
    // sprite is one unit a side, and the scale makes it two wide: it reaches 200 pixels right and
    // 100 up from there.
    sprite->GetTransform()->SetPosition({1.0f, -1.0f, 0.0f});
    sprite->GetTransform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    Render();
    ASSERT_EQ(recorder.lastBatch.size(), 4u);
    // One unit is 100 pixels: the sprite spans x 300..500 and y 400..500 (y down).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Takes the extremes of the corners, so the test doesn't depend on the order in which they are
    // sent.
    for (const auto& v : recorder.lastBatch) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        // The top edge (smaller y on the frame) takes the texture's top row.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y < 450.0f ? 0.0f : 1.0f);
    }
    EXPECT_FLOAT_EQ(minX, 300.0f);
    EXPECT_FLOAT_EQ(maxX, 500.0f);
    EXPECT_FLOAT_EQ(minY, 400.0f);
    EXPECT_FLOAT_EQ(maxY, 500.0f);

    sprite->SetFlipX(true);  // mirrored about the pivot: now x 100..300
    Render();
    for (const auto& v : recorder.lastBatch) {
        EXPECT_TRUE(v.position.x <= 300.0f + 1e-3f && v.position.x >= 100.0f - 1e-3f);
        // The left edge now shows the texture's right column.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x < 200.0f ? 1.0f : 0.0f);
    }
}

TEST_F(DrawPassTest, UnknownSortingLayerNameIsReportedAndIgnored) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    SpriteRenderer* sprite = Sprite("s", "Front");
    // The capture must exist before the call, or the warning would be missed.
    engine::ScopedLogCapture capture;
    sprite->SetSortingLayerName("Nowhere");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Nowhere"));
    EXPECT_EQ(sprite->SortingLayerName(), "Front");
}

TEST(SortingLayersTest, ValuesAreRelativeToDefaultAndIdsSurviveRedefinition) {
    // There is no fixture here, so the test clears the static layers itself, before and after.
    SortingLayers::Reset();
    SortingLayers::Define({"Sky", "Ground", "Default", "Effects"});
    const int sky = *SortingLayers::IdOf("Sky");
    const int effects = *SortingLayers::IdOf("Effects");
    // A value is the layer's place minus that of Default: Sky is 0 - 2 = -2, Effects 3 - 2 = 1.
    EXPECT_EQ(SortingLayers::ValueOf(sky), -2);
    EXPECT_EQ(SortingLayers::ValueOf(SortingLayers::DEFAULT_ID), 0);
    EXPECT_EQ(SortingLayers::ValueOf(effects), 1);

    // Redefined without "Default" and "Sky": Default goes to the back, Sky
    // sorts as Default, ids stay what they were.
    SortingLayers::Define({"Effects", "Ground"});
    EXPECT_EQ(SortingLayers::Names(), (Strings{"Default", "Effects", "Ground"}));
    EXPECT_EQ(*SortingLayers::IdOf("Effects"), effects);
    EXPECT_EQ(SortingLayers::ValueOf(effects), 1);
    // An id kept from before still works as a number but sorts as Default, just like the id below
    // that was never given out. Looking the name up finds nothing.
    EXPECT_EQ(SortingLayers::ValueOf(sky), 0);
    EXPECT_FALSE(SortingLayers::IdOf("Sky").has_value());
    EXPECT_EQ(SortingLayers::ValueOf(12345), 0);

    // Adding a known name returns its id and adds no second entry. Top then follows Default,
    // Effects and Ground, which gives it the value 3.
    EXPECT_EQ(SortingLayers::Add("Effects"), effects);
    const int top = SortingLayers::Add("Top");
    EXPECT_EQ(SortingLayers::ValueOf(top), 3);
    SortingLayers::Reset();
    EXPECT_EQ(SortingLayers::Names(), (Strings{"Default"}));
}

}  // namespace
