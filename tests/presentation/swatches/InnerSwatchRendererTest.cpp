/*
 * Checks how a single mesh renderer draws several swatch sets as layers. The swatch picks a sprite
 * from a set by corner and neighbour state, then writes its texture, scale and offset into a
 * property block under the name paired with that set. Sets, names and corner are therefore filled
 * in before SetNeighborStates, and the tests read the result back from the swatch's block or the
 * renderer's.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/swatches/InnerSwatchRenderer.h"
#include "presentation/swatches/InnerSwatchSet.h"
#include "presentation/swatches/SingleCornerSwatchSet.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using D = SquareGridNeighborDirection;
using engine::MaterialPropertyBlock;

// A set whose every filled corner shows `filled` and whose empty centre shows nothing.
std::shared_ptr<const SwatchSet> OneSpriteSet(const engine::Sprite& filled) {
    auto set = std::make_shared<InnerSwatchSet>();
    for (SwatchSet::CornerSprites* r : {&set->topLeftSprites, &set->topRightSprites,
                                        &set->bottomRightSprites, &set->bottomLeftSprites}) {
        // All seven pieces are the same sprite, so the result does not depend on which neighbours
        // are set, only on the centre being filled.
        r->outerCornerTexture = r->innerCornerTexture = r->previousEdgeIntoStraightTexture =
            r->previousEdgeIntoCornerTexture = r->nextEdgeFromStraightTexture =
                r->nextEdgeFromCornerTexture = r->fullTexture = filled;
    }
    return set;
}

class InnerSwatchRendererTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("CornerTL");
        mesh = object->AddComponent<engine::MeshRenderer>();
        swatch = object->AddComponent<InnerSwatchRenderer>();
        swatch->meshRenderer = mesh;
    }
    std::string TextureOf(const std::string& property) const {
        // A property that was never set gives a null pointer; the marker keeps it apart from one
        // that holds an empty path.
        const std::string* texture =
            swatch->PropertyBlock().GetTexture(MaterialPropertyBlock::PropertyToID(property));
        return texture ? *texture : "<none>";
    }
    engine::Vector4 ScaleOffsetOf(const std::string& property) const {
        // x and y are the scale, z and w the offset. The fallback of -1s matches neither expected
        // value, so a missing vector fails the test.
        return swatch->PropertyBlock()
            .GetVector(MaterialPropertyBlock::PropertyToID(property + "_ST"))
            .value_or(engine::Vector4{-1.0f, -1.0f, -1.0f, -1.0f});
    }

    engine::MeshRenderer* mesh = nullptr;
    InnerSwatchRenderer* swatch = nullptr;
};

TEST_F(InnerSwatchRendererTest, EachSetIsALayerOfTheOneRenderer) {
    // A panel from a whole texture, and a stroke cut from the left half, top quarter of a
    // 100 x 100 sheet.
    engine::Sprite stroke = engine::Sprite::FromTexture("Sprites/Board/Swatches/GridCell");
    stroke.rect = {0.0f, 25.0f, 50.0f, 25.0f};
    swatch->swatchSets = {OneSpriteSet(engine::Sprite::FromTexture("Panel")), OneSpriteSet(stroke)};
    swatch->texturePropertyNames = {"_PanelTex", "_StrokeTex"};

    swatch->SetNeighborStates(D::Center);
    EXPECT_EQ(mesh->TextureProperties(), (std::vector<std::string>{"_PanelTex", "_StrokeTex"}));
    EXPECT_EQ(TextureOf("_PanelTex"), "Panel");
    EXPECT_EQ(TextureOf("_StrokeTex"), "Sprites/Board/Swatches/GridCell");
    const engine::Vector4 whole = ScaleOffsetOf("_PanelTex");
    EXPECT_EQ((std::vector<float>{whole.x, whole.y, whole.z, whole.w}),
              (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    // The rect divided by the sheet size: 50 / 100 and 25 / 100 for the scale, 0 / 100 and 25 /
    // 100 for the offset.
    const engine::Vector4 cut = ScaleOffsetOf("_StrokeTex");
    EXPECT_EQ((std::vector<float>{cut.x, cut.y, cut.z, cut.w}),
              (std::vector<float>{0.5f, 0.25f, 0.0f, 0.25f}));
    // The renderer holds what the piece was given.
    ASSERT_NE(mesh->PropertyBlock().GetTexture(MaterialPropertyBlock::PropertyToID("_PanelTex")),
              nullptr);

    // An empty centre empties both layers.
    swatch->SetNeighborStates(D::Up | D::Left);
    // Both properties are overwritten, not left alone; otherwise the textures of the filled state
    // would still be found here.
    EXPECT_EQ(TextureOf("_PanelTex"), "");
    EXPECT_EQ(TextureOf("_StrokeTex"), "");
}

TEST_F(InnerSwatchRendererTest, TheFirstLayerTurnsTheRendererAndTheTintGoesToTheBlock) {
    auto turned = std::make_shared<SingleCornerSwatchSet>();
    // Only the top-left outer corner is filled in, since this kind of set serves the other corners
    // by turning that sprite.
    turned->topLeftSprites.outerCornerTexture = engine::Sprite::FromTexture("Round");
    swatch->corner = SwatchSet::SwatchCorner::BottomRight;
    swatch->swatchSets = {turned};
    swatch->SetNeighborStates(D::Center);
    EXPECT_EQ(TextureOf(InnerSwatchRenderer::DEFAULT_TEXTURE_PROPERTY), "Round");
    const engine::Vector3 euler = mesh->GetTransform()->LocalRotation().EulerAngles();
    // From top left to bottom right is two quarter turns, 180 degrees in either direction.
    EXPECT_NEAR(euler.z, 180.0f, 1e-3f);

    const engine::Color tint{0.2f, 0.4f, 0.6f, 1.0f};
    swatch->TintSwatchColors(tint);
    EXPECT_EQ(mesh->PropertyBlock().GetColor(MaterialPropertyBlock::PropertyToID(
                  engine::MeshRenderer::RENDERER_COLOR_PROPERTY)),
              tint);
}

TEST_F(InnerSwatchRendererTest, FewerTextureNamesThanSetsIsReportedOnceAndTheNamedLayersShow) {
    swatch->swatchSets = {OneSpriteSet(engine::Sprite::FromTexture("Panel")),
                          OneSpriteSet(engine::Sprite::FromTexture("Stroke"))};
    // Must exist before the first SetNeighborStates, as that is the call that logs.
    solvane::testing::ExpectLog error(engine::LogLevel::Error, "texture property names");
    swatch->SetNeighborStates(D::Center);
    // The neighbours differ from the first call, so this is a real second update, and the error
    // count must still be 1.
    swatch->SetNeighborStates(D::Center | D::Up);
    EXPECT_EQ(error.Count(), 1);
    EXPECT_EQ(TextureOf(InnerSwatchRenderer::DEFAULT_TEXTURE_PROPERTY), "Panel");
}

}  // namespace
