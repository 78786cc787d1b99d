/*
 * Draws small scenes through DrawPass into an offscreen renderer, saves the result as a PNG and
 * compares chosen pixels with expected colours. The fixture sets up the sorting layers, renderer
 * and camera that the scenes rely on; a test then builds its objects, calls DrawAndSave and hands
 * the path to ExpectPixels, which turns world points into pixels. The scenes cover sorting,
 * tinting, blending, meshes, flipping, slicing and masks, and then the cases where a mask or
 * renderer must have no effect.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawPass.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Mesh;
using engine::MeshRenderer;
using engine::SortingLayers;
using engine::Sprite;
using engine::SpriteMask;
using engine::SpriteMaskInteraction;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using solvane::testing::AddCamera;
using solvane::testing::AddSprite;

constexpr const char* SQUARE = "Sprites/Shapes/Square";
constexpr const char* CIRCLE = "Sprites/Shapes/Circle";
constexpr const char* ARROW = "Sprites/Shapes/Arrow";
constexpr const char* FRAME = "Sprites/Shapes/Frame";

// The camera clears to black, so BLACK in a probe means that nothing visible was drawn there.
constexpr Color32 BLACK{0, 0, 0};
constexpr Color32 WHITE{255, 255, 255};
constexpr Color32 RED{255, 0, 0};
constexpr Color32 GREEN{0, 255, 0};
constexpr Color32 BLUE{0, 0, 255};

// A 400 x 800 frame with a camera of orthographic size 4 at the origin: one
// world unit is 100 pixels and world (x, y) lands on pixel
// (200 + 100 x, 400 - 100 y). The test sprites are 64 pixels at 64 pixels per
// unit, so one unit wide.
class OffscreenRenderTest : public solvane::testing::EngineFixture {
protected:
    // The base fixture comes first because AddCamera creates a game object. Layers are listed from
    // back to front, and the sorting test depends on "Back" being behind the default layer.
    void SetUp() override {
        EngineFixture::SetUp();
        SortingLayers::Define({"Back", "Default", "Front"});
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{400, 800});
        AddCamera(4.0f, Color::Black());
    }
    // Undoes SetUp in reverse. Sorting layers are static state, so without the reset this
    // fixture's names would still be there for the next test.
    void TearDown() override {
        renderer.reset();
        SortingLayers::Reset();
        EngineFixture::TearDown();
    }

    // Draws two frames (the second must show the same) and saves the last.
    std::filesystem::path DrawAndSave() {
        // One pass object serves both frames, so anything it wrongly carried over from the first
        // would show in the second, which is the one saved.
        engine::DrawPass pass;
        for (int frame = 0; frame < 2; ++frame) {
            Step();
            pass.Render(*renderer);
        }
        const auto path = dataDir / "frame.png";
        // SOLVANE_KEEP_FRAME=file.png keeps a copy to look at.
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(keep);
        // EXPECT is used here because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a path.
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return path;
    }

    // One point to check: a label for the failure message, a position in world units and the
    // colour wanted there.
    struct Probe {
        const char* what;
        Vector2 world;
        Color32 expected;
    };

    // Loading and size are asserted before any probe is read, because PngImage::At checks neither
    // the surface nor the bounds. A failed assert leaves only this function, while a failed probe
    // is reported and the others still run.
    void ExpectPixels(const std::filesystem::path& png, const std::vector<Probe>& probes) {
        solvane::testing::PngImage image(png);
        ASSERT_TRUE(image.IsLoaded());
        ASSERT_EQ(image.Width(), 400);
        ASSERT_EQ(image.Height(), 800);
        for (const Probe& probe : probes) {
            // World (-1, 3) becomes pixel (100, 100). y is subtracted because image rows count
            // downwards. Probes must lie inside the frame, x between -2 and 2 and y between -4 and
            // 4.
            const int x = static_cast<int>(200.0f + 100.0f * probe.world.x);
            const int y = static_cast<int>(400.0f - 100.0f * probe.world.y);
            const Color32 actual = image.At(x, y);
            EXPECT_TRUE(solvane::testing::Near(actual, probe.expected))
                << probe.what << " at pixel (" << x << ", " << y << "): got "
                << solvane::testing::Describe(actual) << ", want "
                << solvane::testing::Describe(probe.expected);
        }
    }

    // As a member this is in place before SetUp runs and is undone after TearDown, so the shipped
    // textures can be found for the renderer's whole life.
    solvane::testing::ScopedResourceRoots roots;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(OffscreenRenderTest, SmallSceneLandsOnTheExpectedPixels) {
    // Sorting, on the row y = 3. Each is made so that sorting by creation
    // alone would put it in the wrong place: blue (nearer) is made before
    // green, and red (higher order, but on a layer behind) last.
    SpriteRenderer* blue = AddSprite("blue", SQUARE, {0.0f, 3.0f, -1.0f}, Color::Blue());
    // Blue and green share a layer and an order, so depth decides between them. The camera stands
    // at z = -10, which makes blue at z = -1 the nearer one.
    blue->SetSortingOrder(5);
    SpriteRenderer* green = AddSprite("green", SQUARE, {-0.3f, 3.0f, 0.0f}, Color::Green());
    green->SetSortingOrder(5);
    SpriteRenderer* red = AddSprite("red", SQUARE, {-0.6f, 3.0f, 0.0f}, Color::Red());
    // Red's order of 10 beats green's 5, yet green must cover it, which holds only if layers are
    // compared before orders. At x = -0.7 just these two overlap, as blue starts at -0.5.
    red->SetSortingLayerName("Back");
    red->SetSortingOrder(10);

    // Tint, alpha and additive blending, on the row y = 1.5.
    AddSprite("tinted", CIRCLE, {-1.2f, 1.5f, 0.0f}, Color(1.0f, 0.5f, 0.25f));
    AddSprite("half", SQUARE, {0.0f, 1.5f, 0.0f}, Color::White().WithAlpha(0.5f));
    AddSprite("base", SQUARE, {1.3f, 1.5f, 0.0f}, Color::Red());
    SpriteRenderer* glow = AddSprite("glow", SQUARE, {1.3f, 1.5f, 0.0f}, Color::Green());
    // Red (255, 0, 0) plus green (0, 255, 0) gives (255, 255, 0). The higher order below makes the
    // glow draw after the base; drawn first, it would be covered by the opaque red.
    glow->SetBlendMode(BlendMode::Additive);
    glow->SetSortingOrder(1);

    // A custom mesh, a mirrored and a plain arrow, on the row y = 0.
    Mesh triangle;
    // The right angle is at the lower left, so the long edge runs where local x + y = 0. Relative
    // to the object, one probe is at (-0.25, -0.25), inside, and the other at (0.35, 0.35), beyond
    // that edge but still within the bounding box.
    const Color magenta = Color::Magenta();
    triangle.vertices = {{{-0.5f, -0.5f, 0.0f}, magenta, {}},
                         {{0.5f, -0.5f, 0.0f}, magenta, {}},
                         {{-0.5f, 0.5f, 0.0f}, magenta, {}}};
    triangle.indices = {0, 1, 2};
    GameObject* meshObject = GameObject::Create("mesh");
    meshObject->GetTransform()->SetPosition({-1.2f, 0.0f, 0.0f});
    meshObject->AddComponent<MeshRenderer>(triangle, "");
    // The arrow probes sit 0.1875 units from the centre, which is 12 of the texture's 64 pixels.
    // Flipping swaps which side is white and which is clear, so each arrow is probed on both
    // sides.
    AddSprite("mirrored", ARROW, {0.2f, 0.0f, 0.0f})->SetFlipX(true);
    AddSprite("plain", ARROW, {1.4f, 0.0f, 0.0f});

    // A nine-sliced panel three units by one, on the row y = -1.5.
    Sprite frame = Sprite::FromTexture(FRAME, 48.0f);
    // 16 pixels at 48 pixels per unit make a border a third of a unit wide, so on the three-unit
    // panel the left one ends near x = -1.17. The probe at -1.05 is just past it. If the whole
    // texture were stretched instead, that point would fall 9.6 pixels in, still within the
    // border.
    frame.border = {16.0f, 16.0f, 16.0f, 16.0f};
    SpriteRenderer* panel = AddSprite("panel", FRAME, {0.0f, -1.5f, 0.0f});
    // Replaces the sprite AddSprite made, which had 64 pixels per unit and no border set.
    panel->SetSprite(frame);
    panel->SetDrawMode(engine::SpriteDrawMode::Sliced);
    panel->SetSize({3.0f, 1.0f});

    // Masks, on the row y = -3: a green square shown only inside a small
    // rectangle, and an orange square with a circle cut out of it.
    SpriteRenderer* clipped = AddSprite("clipped", SQUARE, {-1.0f, -3.0f, 0.0f}, Color::Green());
    // Scaled to 1.6 units, the square spans x from -1.8 to -0.2. The probe at -0.5 is therefore on
    // the square but outside the window, and black there shows the mask at work.
    clipped->GetTransform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    clipped->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    GameObject* window = GameObject::Create("window");
    window->GetTransform()->SetPosition({-1.3f, -3.0f, 0.0f});
    window->AddComponent<SpriteMask>()->SetRectangle({0.6f, 0.6f});

    const Color orange{1.0f, 0.5f, 0.0f};
    SpriteRenderer* overlay = AddSprite("overlay", SQUARE, {1.0f, -3.0f, 0.0f}, orange);
    overlay->GetTransform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    overlay->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    GameObject* hole = GameObject::Create("hole");
    hole->GetTransform()->SetPosition({1.0f, -3.0f, 0.0f});
    // The circle is one unit wide and reaches 0.5 from the centre, while the overlay reaches 0.8
    // along each axis. The probe at (1.7, -3.7) lies in the overlay's corner, well clear of the
    // hole.
    hole->AddComponent<SpriteMask>()->SetSprite(Sprite::FromTexture(CIRCLE, 64.0f));

    // Tints scale white, so 0.5 gives about 128 and 0.25 about 64; half-transparent white over
    // black also gives 128. The clear corner of the circle is 0.45 from its centre on both axes,
    // or 0.64 in distance: within the sprite's square but beyond the radius of 0.5.
    ExpectPixels(DrawAndSave(),
                 {
                     {"red alone", {-1.0f, 3.0f}, RED},
                     {"green over red (layer beats order)", {-0.7f, 3.0f}, GREEN},
                     {"blue over green (nearer z)", {-0.2f, 3.0f}, BLUE},
                     {"blue alone", {0.35f, 3.0f}, BLUE},
                     {"background", {0.8f, 3.0f}, BLACK},
                     {"tinted circle", {-1.2f, 1.5f}, {255, 128, 64}},
                     {"tinted circle's corner is clear", {-1.65f, 1.95f}, BLACK},
                     {"half-transparent white", {0.0f, 1.5f}, {128, 128, 128}},
                     {"red plus additive green", {1.3f, 1.5f}, {255, 255, 0}},
                     {"mesh triangle", {-1.45f, -0.25f}, {255, 0, 255}},
                     {"outside the triangle", {-0.85f, 0.35f}, BLACK},
                     {"mirrored arrow: head now on the left", {0.2f - 0.1875f, 0.1875f}, WHITE},
                     {"mirrored arrow: nothing on the right", {0.2f + 0.1875f, 0.1875f}, BLACK},
                     {"plain arrow: head on the right", {1.4f + 0.1875f, 0.1875f}, WHITE},
                     {"plain arrow: nothing on the left", {1.4f - 0.1875f, 0.1875f}, BLACK},
                     {"sliced panel: middle", {0.0f, -1.5f}, {128, 128, 128}},
                     {"sliced panel: left border", {-1.4f, -1.5f}, WHITE},
                     {"sliced panel: border keeps its width", {-1.05f, -1.5f}, {128, 128, 128}},
                     {"inside the rectangle mask", {-1.3f, -3.0f}, GREEN},
                     {"masked sprite outside its mask", {-0.5f, -3.0f}, BLACK},
                     {"cut-out hole", {1.0f, -3.0f}, BLACK},
                     {"overlay around the hole", {1.7f, -3.7f}, {255, 128, 0}},
                 });
}

// With no mask acting on their layer, a sprite visible only inside has nowhere to show, while one
// visible outside is drawn whole.
TEST_F(OffscreenRenderTest, InsideMaskedContentWithoutAMaskIsHiddenAndOutsideShows) {
    AddSprite("inside", SQUARE, {-1.0f, 0.0f, 0.0f}, Color::Green())
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    AddSprite("outside", SQUARE, {1.0f, 0.0f, 0.0f}, Color::Red())
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    // This mask acts only on the Front layer, which neither sprite is on.
    GameObject* maskObject = GameObject::Create("mask");
    auto* mask = maskObject->AddComponent<SpriteMask>();
    // Large enough to cover both sprites, so only the layer range keeps this mask from changing
    // the result.
    mask->SetRectangle({8.0f, 8.0f});
    // The dereference relies on SetUp having defined "Front".
    const int front = *SortingLayers::IdOf("Front");
    mask->SetCustomRange({0, 100}, {front, 100});

    ExpectPixels(DrawAndSave(), {{"inside-visible with no mask", {-1.0f, 0.0f}, BLACK},
                                 {"outside-visible with no mask", {1.0f, 0.0f}, RED}});
}

// Covers the two ways to switch drawing off: the component's own flag and the state of its whole
// object.
TEST_F(OffscreenRenderTest, DisabledAndInactiveRenderersAndMasksDrawNothing) {
    AddSprite("disabled", SQUARE, {-1.0f, 0.0f, 0.0f}, Color::Red())->SetEnabled(false);
    AddSprite("inactive", SQUARE, {1.0f, 0.0f, 0.0f}, Color::Red())
        ->GetGameObject()
        ->SetActive(false);
    SpriteRenderer* cut = AddSprite("cut", SQUARE, {0.0f, 2.0f, 0.0f}, Color::Blue());
    // Unlike the other two sprites, this one must stay visible, since the mask placed at its
    // position is disabled before the first frame.
    cut->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    mask->SetEnabled(false);

    ExpectPixels(DrawAndSave(), {{"disabled renderer", {-1.0f, 0.0f}, BLACK},
                                 {"inactive object", {1.0f, 0.0f}, BLACK},
                                 {"a disabled mask cuts nothing", {0.0f, 2.0f}, BLUE}});
}

}  // namespace
