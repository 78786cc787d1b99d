/*
 * Draws UI images, text and a masked scroll view into an offscreen frame and judges the result by
 * reading pixels back. The fixture builds the renderer, a canvas and a backdrop; a test then
 * places elements by screen pixel and calls Draw, and after that Expect compares single points
 * with a colour while DarkPixels counts ink in a region. Both read the last drawn frame, so a
 * change to the scene shows up in them after another Draw. Coordinates are in pixels from the
 * bottom-left corner of the screen.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::Vector2;
using engine::Vector4;
using solvane::testing::AddImage;
using solvane::testing::Describe;
using solvane::testing::MakeRect;
using solvane::testing::Near;
using solvane::testing::PixelAt;

// Must stay the same colour as the backdrop image made in SetUp, because a probe expecting
// BACKGROUND means that nothing was drawn over the backdrop there.
constexpr Color32 BACKGROUND{0, 0, 64};
constexpr Color32 WHITE{255, 255, 255};
constexpr Color32 MID_GREY{128, 128, 128};
constexpr Color32 RED{255, 0, 0};
constexpr Color32 GREEN{0, 255, 0};
constexpr Color32 BLUE{0, 0, 255};

using Probe = solvane::testing::ScreenProbe;

// A 400 x 800 frame; the canvas (scale 1) has a dark blue backdrop, and the
// test's elements sit at known screen pixels.
class ImageTextScreenshotTest : public solvane::testing::EngineFixture {
protected:
    // The base fixture comes first, then the renderer, then the canvas. The backdrop is stretched
    // over the whole canvas and is added before a test's elements, which therefore appear in front
    // of it.
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{400, 800});
        canvas = solvane::testing::MakeCanvas();
        root = canvas->GetRectTransform();
        AddImage(MakeRect("Backdrop", root, {0, 0}, {1, 1}, {0, 0}), Color(0, 0, 64 / 255.0f));
    }
    // Runs in the reverse order of SetUp: the renderer is released while the engine is still up.
    void TearDown() override {
        renderer.reset();
        EngineFixture::TearDown();
    }

    // A rectangle given by its bottom-left corner and size in screen pixels.
    RectTransform* Place(const std::string& name, float x, float y, float w, float h,
                         engine::Transform* parent = nullptr) {
        // With both anchors and the pivot at (0, 0), the anchored position is the rectangle's
        // bottom-left corner. If a parent is passed, x and y count from that parent's bottom-left
        // corner instead of the screen's.
        return MakeRect(name, parent ? parent : root, {0, 0}, {0, 0}, {w, h}, {x, y}, {0, 0});
    }

    // Steps the engine before rendering, so that changes made since the last call reach the frame.
    // If SOLVANE_KEEP_FRAME is set, its value is the path the frame is saved to; a test that draws
    // twice passes the same path both times.
    void Draw() {
        engine::DrawPass pass;
        Step();
        pass.Render(*renderer);
        if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
            renderer->SaveScreenshot(keep);
    }

    void Expect(const std::vector<Probe>& probes) {
        solvane::testing::ExpectScreenPixels(*renderer, probes, 12);
    }

    // Pixels darker than the threshold inside a screen rectangle.
    int DarkPixels(float x0, float y0, float x1, float y1, int threshold = 100) {
        // The upper bounds are exclusive, so x from 60 to 340 covers 280 columns. A pixel counts
        // when its red, green and blue are all under the threshold: the backdrop (0, 0, 64) is
        // dark at the default 100 but not at 40, which is why checks over the bare backdrop pass
        // 40. A pixel that cannot be read comes back from PixelAt as (1, 2, 3) and counts as dark
        // too.
        int count = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const Color32 c = PixelAt(*renderer, static_cast<float>(x), static_cast<float>(y));
                if (c.r < threshold && c.g < threshold && c.b < threshold)
                    ++count;
            }
        }
        return count;
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
    engine::Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

TEST_F(ImageTextScreenshotTest, SlicedImageKeepsItsBordersAndFilledImageShowsItsShare) {
    // The frame sprite is 48 pixels square: a white rounded border 16 pixels
    // wide around a grey middle.
    Sprite frame = Sprite::FromTexture("Sprites/Shapes/Frame");
    // 16 of the 48 pixels on either side are border, which leaves a 16 pixel middle to stretch.
    frame.border = Vector4(16, 16, 16, 16);

    // Covers x 100 to 300 and y 600 to 720. Its left border should end at x = 116 and its top
    // border begin at y = 704, so the probes at x = 108 and 120 lie on either side of the left
    // border's inner edge.
    Image* sliced = AddImage(Place("Sliced", 100, 600, 200, 120), Color::White());
    sliced->SetSprite(frame);
    sliced->SetType(Image::Type::Sliced);

    // Stretched instead, the 16 pixels of border would become 200 / 48 * 16.
    Image* simple = AddImage(Place("Simple", 100, 420, 200, 120), Color::White());
    // The stretched border is about 67 pixels wide and reaches x = 167. The probe at x = 120 is
    // therefore white here, while the same x in the sliced image is already grey.
    simple->SetSprite(frame);

    Image* filled = AddImage(Place("Filled", 100, 300, 200, 60), Color::Red());
    filled->SetSprite(Sprite::FromTexture("Sprites/Shapes/Square"));
    filled->SetType(Image::Type::Filled);
    // A quarter of 200 pixels is 50, so red runs from x = 100 to 150; the probes at 145 and 160
    // bracket that edge.
    filled->SetFillAmount(0.25f);

    Image* fromRight = AddImage(Place("FromRight", 100, 200, 200, 60), Color::Green());
    // No sprite is set on this image, so the fill is also exercised on a plain coloured rectangle.
    // Half of it, counted from the right edge, covers x 200 to 300.
    fromRight->SetType(Image::Type::Filled);
    fromRight->SetFillOrigin(Image::FillOrigin::Right);
    fromRight->SetFillAmount(0.5f);

    Draw();
    Expect({
        {"sliced middle", {200, 660}, MID_GREY},
        {"sliced border, left", {108, 660}, WHITE},
        {"sliced border keeps 16 pixels", {120, 660}, MID_GREY},
        {"sliced border, top", {200, 712}, WHITE},
        {"sliced rounded corner stays clear", {101, 601}, BACKGROUND},
        {"stretched border is wider", {120, 480}, WHITE},
        {"filled share", {120, 330}, RED},
        {"filled share ends at a quarter", {145, 330}, RED},
        {"past the fill", {160, 330}, BACKGROUND},
        {"filled from the right", {280, 230}, GREEN},
        {"left half stays empty", {180, 230}, BACKGROUND},
    });
}

TEST_F(ImageTextScreenshotTest, TextIsLaidOutInItsBoxLineByLine) {
    RectTransform* box = Place("Box", 50, 300, 300, 200);
    AddImage(box, Color::White());
    // A size delta of -20 between stretched anchors leaves 10 pixels free on every side, so the
    // label covers x 60 to 340 and y 310 to 490.
    RectTransform* label = MakeRect("Label", box, {0, 0}, {1, 1}, {-20, -20});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetColor(Color::Black());
    text->SetFontSize(40);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText("Solvane\nin a box");

    Draw();
    // Two lines, both inside the box: ink above and below the middle.
    EXPECT_GT(DarkPixels(60, 405, 340, 490), 200) << "first line";
    // The two regions stop 5 pixels short of the box's middle at y = 400, so ink from a single
    // centred line would have to reach well past the middle to satisfy both.
    EXPECT_GT(DarkPixels(60, 310, 340, 395), 200) << "second line";
    // Centred: the margins either side of the text are white.
    EXPECT_EQ(DarkPixels(52, 310, 75, 490), 0) << "left margin";
    // The margin strips begin and end 2 pixels inside the box, because backdrop pixels would count
    // as dark at the default threshold.
    EXPECT_EQ(DarkPixels(325, 310, 348, 490), 0) << "right margin";
    // Nothing outside the box.
    EXPECT_EQ(DarkPixels(0, 0, 400, 299, 40), 0) << "below the box";
    // Starts at 501, and the check below stops before 299, to keep clear of the pixel rows at the
    // box's edges.
    EXPECT_EQ(DarkPixels(0, 501, 400, 800, 40), 0) << "above the box";
}

TEST_F(ImageTextScreenshotTest, WrappedTextThatDoesNotFitIsTruncated) {
    RectTransform* box = Place("Box", 100, 300, 200, 100);
    AddImage(box, Color::White());
    RectTransform* label = MakeRect("Label", box, {0, 0}, {1, 1}, {0, 0});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetColor(Color::Black());
    text->SetFontSize(30);
    text->SetText("one two three four five six seven eight nine ten");

    Draw();
    EXPECT_GT(DarkPixels(100, 300, 300, 400), 200);
    // Fewer visible characters than characters shows that the text itself was cut, not merely
    // hidden by something drawn over it.
    EXPECT_LT(text->VisibleCharacterCount(), text->CharacterCount());
    // Wrapped and truncated to the box: no ink beside or below it.
    EXPECT_EQ(DarkPixels(300, 200, 400, 400, 40), 0) << "right of the box";
    EXPECT_EQ(DarkPixels(100, 200, 300, 299, 40), 0) << "below the box";
}

TEST_F(ImageTextScreenshotTest, ScrollViewShowsItsContentOnlyInsideItsMask) {
    // A 200 x 200 view at (100, 300) over a content of three 200 x 200 blocks
    // stacked from the top: red, green, blue; a line of text at the top of
    // the green block.
    RectTransform* view = Place("View", 100, 300, 200, 200);
    view->GetGameObject()->AddComponent<engine::RectMask>();
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    // Hangs from the view's top edge with its pivot there, so the 600 pixels of height extend
    // downwards. On screen that is y 500 to -100 before scrolling, with red at 300 to 500, green
    // at 100 to 300 and blue below 100.
    RectTransform* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 600}, {0, 0}, {0.5f, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    const Color colours[] = {Color::Red(), Color::Green(), Color::Blue()};
    for (int i = 0; i < 3; ++i) {
        AddImage(MakeRect("Block" + std::to_string(i), content, {0, 1}, {1, 1}, {0, 200},
                          {0, -200.0f * i}, {0.5f, 1}),
                 colours[i]);
    }
    // Its top is 200 below the content's top, where the green block begins, so it starts out at y
    // 240 to 300, just under the view. It is created after the blocks and shows in front of the
    // green one.
    RectTransform* caption =
        MakeRect("Caption", content, {0, 1}, {1, 1}, {0, 60}, {0, -200}, {0.5f, 1});
    auto* text = caption->GetGameObject()->AddComponent<Text>();
    text->SetColor(Color::Black());
    text->SetFontSize(40);
    text->SetText("Caption");

    Draw();
    Expect({
        {"top block in the view", {200, 400}, RED},
        {"green block below the view is clipped", {200, 250}, BACKGROUND},
        {"blue block far below is clipped", {200, 120}, BACKGROUND},
    });
    EXPECT_EQ(DarkPixels(100, 230, 300, 299, 40), 0) << "the caption under the view";

    // The content is 400 pixels taller than the view, so the middle position shifts it up by 200.
    // Green then fills y 300 to 500, red moves to 500 to 700, blue to 100 to 300, and the caption
    // to 440 to 500.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Draw();
    Expect({
        {"middle block in the view", {200, 400}, GREEN},
        {"red block above the view is clipped", {200, 550}, BACKGROUND},
        {"blue block below the view is clipped", {200, 250}, BACKGROUND},
    });
    // The default threshold works here because the green behind the caption has a full green
    // channel and does not count as dark.
    EXPECT_GT(DarkPixels(100, 440, 300, 500), 100) << "the caption shows at the view's top";
    EXPECT_EQ(DarkPixels(100, 501, 300, 560, 40), 0) << "nothing of it above the view";
}

}  // namespace
