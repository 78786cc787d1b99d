/*
 * Checks which meshes a renderer accepts and how an accepted one reaches the frame: tinted, moved
 * by its object's transform and textured. Bad meshes are stopped at two points: the renderer
 * throws when one is set, and the render context silently skips one handed to it directly. The
 * drawing tests run a whole pass into a recorder and read back the names drawn and the vertices of
 * the last draw. The later tests cover property blocks, which supply textures, texture coordinates
 * and a tint by property id.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "tests/engine/render/RecordingRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshRenderer;
using engine::MeshVertex;

// The texture coordinates equal the x and y of each corner, so a vertex in a recorded batch can be
// traced back to its corner.
Mesh Triangle(Color color = Color::White()) {
    Mesh mesh;
    mesh.vertices = {{{0.0f, 0.0f, 0.0f}, color, {0.0f, 0.0f}},
                     {{1.0f, 0.0f, 0.0f}, color, {1.0f, 0.0f}},
                     {{0.0f, 1.0f, 0.0f}, color, {0.0f, 1.0f}}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

class MeshRendererTest : public solvane::testing::EngineFixture {};

TEST_F(MeshRendererTest, MalformedMeshesAreRefused) {
    MeshRenderer* renderer = engine::GameObject::Create("m")->AddComponent<MeshRenderer>();
    // Two indices don't make a whole triangle. This is a wrong shape, not a wrong index, hence the
    // different exception.
    Mesh twoCorners = Triangle();
    twoCorners.indices = {0, 1};
    EXPECT_THROW(renderer->SetMesh(twoCorners), engine::ArgumentException);
    // Three vertices allow indices 0 to 2, so 3 is the first one past the end.
    Mesh pastTheEnd = Triangle();
    pastTheEnd.indices = {0, 1, 3};
    EXPECT_THROW(renderer->SetMesh(pastTheEnd), engine::ArgumentOutOfRangeException);
    Mesh negative = Triangle();
    negative.indices = {0, -1, 2};
    EXPECT_THROW(renderer->SetMesh(negative), engine::ArgumentOutOfRangeException);
    // Without indices the vertices themselves must form whole triangles, and two are left here.
    Mesh unindexed = Triangle();
    unindexed.indices.clear();
    unindexed.vertices.pop_back();
    EXPECT_THROW(renderer->SetMesh(unindexed), engine::ArgumentException);
    EXPECT_TRUE(renderer->GetMesh().vertices.empty());  // nothing was taken
    EXPECT_NO_THROW(renderer->SetMesh(Triangle()));
}

TEST_F(MeshRendererTest, ContextSkipsMeshesItCannotDrawSafely) {
    EXPECT_TRUE(engine::RenderContext::IsDrawable(Triangle()));
    Mesh empty;
    EXPECT_FALSE(engine::RenderContext::IsDrawable(empty));
    Mesh bad = Triangle();
    bad.indices = {0, 1, 7};
    EXPECT_FALSE(engine::RenderContext::IsDrawable(bad));

    solvane::testing::RecordingRenderer recorder;
    engine::RenderContext context(recorder, engine::CameraProjection::ForScreenSpace(400, 800));
    const engine::Matrix4x4 identity = engine::Matrix4x4::Identity();
    // The context takes any mesh, not just one that passed SetMesh, so it must check indices
    // itself before reading vertices through them.
    context.Draw({}, engine::BlendMode::Alpha, bad, identity);
    Mesh far = Triangle();
    // This value is finite, so a check for NaN and infinity alone would not stop it.
    far.vertices[0].position.x = 1e30f;
    context.Draw({}, engine::BlendMode::Alpha, far, identity);
    Mesh notANumber = Triangle();
    notANumber.vertices[1].position.y = NAN;
    context.Draw({}, engine::BlendMode::Alpha, notANumber, identity);
    Mesh offFrame = Triangle();
    for (MeshVertex& vertex : offFrame.vertices)
        vertex.position.x -= 50.0f;  // wholly left of the frame
    context.Draw({}, engine::BlendMode::Alpha, offFrame, identity);
    EXPECT_TRUE(recorder.calls.empty());
    // A good mesh goes through the same context last. It shows that the empty list above came from
    // skipping and not from a set-up that draws nothing.
    context.Draw({}, engine::BlendMode::Alpha, Triangle(), identity);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(MeshRendererTest, VertexColoursAreTintedAndPositionsFollowTheTransform) {
    solvane::testing::AddCamera(4.0f, Color::Black());  // 100 pixels a unit
    engine::GameObject* object = engine::GameObject::Create("m");
    object->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
    object->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto* renderer = object->AddComponent<MeshRenderer>(Triangle(Color(1.0f, 0.5f, 1.0f)), "");
    // Vertex and renderer colours are multiplied channel by channel: (1, 0.5, 1, 1) by (0.5, 1, 1,
    // 0.5) gives (0.5, 0.5, 1, 0.5), and 0.5 * 255 = 127.5 rounds to 128.
    renderer->SetColor(Color(0.5f, 1.0f, 1.0f, 0.5f));
    solvane::testing::RecordingRenderer recorder;
    engine::DrawPass pass;
    pass.Render(recorder);
    ASSERT_EQ(recorder.Draws(), (std::vector<std::string>{"plain"}));
    ASSERT_EQ(recorder.lastBatch.size(), 3u);
    EXPECT_EQ(recorder.lastBatch[0].color, (engine::Color32{128, 128, 255, 128}));
    // Turned a quarter counter-clockwise: local +x points up (frame y decreases).
    EXPECT_NEAR(recorder.lastBatch[0].position.x, 300.0f, 1e-3f);
    // World zero is at (200, 400), so the object at (1, 1) is at (300, 300). The corner at local
    // (1, 0) turns to (0, 1), 100 pixels higher, at y 200. The checks allow a small error because
    // the rotation isn't exact in floats.
    EXPECT_NEAR(recorder.lastBatch[0].position.y, 300.0f, 1e-3f);
    EXPECT_NEAR(recorder.lastBatch[1].position.x, 300.0f, 1e-3f);
    EXPECT_NEAR(recorder.lastBatch[1].position.y, 200.0f, 1e-3f);
    // The transform moves positions and leaves texture coordinates alone.
    EXPECT_FLOAT_EQ(recorder.lastBatch[2].uv.y, 1.0f);
}

TEST_F(MeshRendererTest, ATexturedMeshWithAMissingTextureDrawsNothing) {
    solvane::testing::AddCamera(4.0f, Color::Black());
    // A texture that can't be found must not turn into an untextured draw, which would record as
    // "plain".
    engine::GameObject::Create("m")->AddComponent<MeshRenderer>(Triangle(), "missing/texture");
    solvane::testing::RecordingRenderer recorder;
    engine::DrawPass pass;
    pass.Render(recorder);
    EXPECT_TRUE(recorder.Draws().empty());
}

// One renderer drawing several layers: each texture property is a draw of the mesh
// with the block's texture, its coordinates moved into the block's scale and offset.
TEST_F(MeshRendererTest, TexturePropertiesDrawOneLayerEachFromThePropertyBlock) {
    using engine::MaterialPropertyBlock;
    solvane::testing::AddCamera(4.0f, Color::Black());
    auto* renderer =
        engine::GameObject::Create("m")->AddComponent<MeshRenderer>(Triangle(), "Ignored");
    // This list sets the drawing order. The block below is filled front first, and the back layer
    // is still drawn first.
    renderer->SetTextureProperties({"_Back", "_Middle", "_Front"});
    MaterialPropertyBlock block;
    block.SetTexture(MaterialPropertyBlock::PropertyToID("_Front"), "Front");
    block.SetTexture(MaterialPropertyBlock::PropertyToID("_Back"), "Back");
    // The vector belongs to the texture property of the same name without "_ST": x and y are the
    // scale, z and w the offset. Corner (1, 0) becomes 1 * 0.5 + 0.5 = 1 and 0 * 0.25 + 0.75 =
    // 0.75.
    block.SetVector(MaterialPropertyBlock::PropertyToID("_Front_ST"), {0.5f, 0.25f, 0.5f, 0.75f});
    block.SetColor(MaterialPropertyBlock::PropertyToID(MeshRenderer::RENDERER_COLOR_PROPERTY),
                   Color(1.0f, 0.0f, 1.0f, 1.0f));
    renderer->SetPropertyBlock(block);

    solvane::testing::RecordingRenderer recorder;
    engine::DrawPass pass;
    pass.Render(recorder);
    // Back to front; the layer without a texture in the block is skipped.
    ASSERT_EQ(recorder.Draws(), (std::vector<std::string>{"Back", "Front"}));
    // The front layer is drawn last, so the last batch is its own. The back layer's vertices are
    // no longer there to check.
    ASSERT_EQ(recorder.lastBatch.size(), 3u);
    // The front layer's corners (0,0), (1,0), (0,1) land in its quarter of the sheet.
    EXPECT_FLOAT_EQ(recorder.lastBatch[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(recorder.lastBatch[0].uv.y, 0.75f);
    EXPECT_FLOAT_EQ(recorder.lastBatch[1].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(recorder.lastBatch[2].uv.y, 1.0f);
    // The mesh is white, so the block's colour comes through unchanged.
    EXPECT_EQ(recorder.lastBatch[0].color, (engine::Color32{255, 0, 255, 255}));
    // The renderer's own mesh keeps its coordinates.
    EXPECT_FLOAT_EQ(renderer->GetMesh().vertices[1].uv.x, 1.0f);

    // Without texture properties it draws its own texture again.
    renderer->SetTextureProperties({});
    // The block is still set, but with no property names to look up its textures are not drawn.
    pass.Render(recorder);
    EXPECT_EQ(recorder.Draws(), (std::vector<std::string>{"Ignored"}));
}

TEST_F(MeshRendererTest, PropertyIdsAreStablePerNameAndBlocksKeepKindsApart) {
    using engine::MaterialPropertyBlock;
    // Ids are compared with each other and never with a fixed number, as the tests rely on just
    // two things: the same name gives the same id, and another name a different one.
    const int a = MaterialPropertyBlock::PropertyToID("_SomeTex");
    EXPECT_EQ(MaterialPropertyBlock::PropertyToID("_SomeTex"), a);
    EXPECT_NE(MaterialPropertyBlock::PropertyToID("_SomeTex_ST"), a);
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetTexture(a, "Sheet");
    // Uses the same id as the texture on purpose: textures, vectors and colours are kept apart, so
    // neither replaces the other. A colour is not found either, although a vector of four numbers
    // is there.
    block.SetVector(a, {1.0f, 2.0f, 3.0f, 4.0f});
    // Stops the test here if the texture is missing, because the next line reads through the
    // pointer.
    ASSERT_NE(block.GetTexture(a), nullptr);
    EXPECT_EQ(*block.GetTexture(a), "Sheet");
    EXPECT_EQ(block.GetVector(a)->w, 4.0f);
    EXPECT_FALSE(block.GetColor(a).has_value());
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    // After Clear a missing texture is a null pointer, so callers must check before reading it.
    EXPECT_EQ(block.GetTexture(a), nullptr);
}

}  // namespace
