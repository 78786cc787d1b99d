/*
 * Checks which scale factor a CanvasScaler gives its canvas, and that the root rectangle follows
 * from it. The fixture puts one scaler on a fresh canvas. A test sets the scaler's properties,
 * then calls Refresh with a screen size, and reads the factor back from the canvas, not from the
 * scaler. The last test swaps in a subclass to show that the screen-size step can be overridden.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::Vector2;
using MatchMode = CanvasScaler::ScreenMatchMode;

class CanvasScalerTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = solvane::testing::MakeCanvas();
        scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    }

    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

// The scale mode is not set here, so the cases rely on a new scaler starting in the mode that
// follows the screen size.
TEST_F(CanvasScalerTest, ScaleWithScreenSizeFitsTheReferenceResolution) {
    struct Case {
        const char* what;
        Vector2 reference;
        MatchMode mode;
        float match;
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {"reference screen", {1080, 1920}, MatchMode::MatchWidthOrHeight, 0.0f, 1080, 1920, 1.0f},
        {"half size, match width",
         {1080, 1920},
         MatchMode::MatchWidthOrHeight,
         0.0f,
         540,
         960,
         0.5f},
        {"tall phone, match width",
         {1125, 2001},
         MatchMode::MatchWidthOrHeight,
         0.0f,
         1080,
         2400,
         0.96f},
        {"tall phone, match height",
         {1080, 1920},
         MatchMode::MatchWidthOrHeight,
         1.0f,
         1080,
         2400,
         1.25f},
        // Halfway between 0.5 (width) and 2 (height) on the log scale: 1.
        {"blend", {1000, 1000}, MatchMode::MatchWidthOrHeight, 0.5f, 500, 2000, 1.0f},
        {"expand takes the smaller", {1000, 1000}, MatchMode::Expand, 0.0f, 500, 2000, 0.5f},
        {"shrink takes the larger", {1000, 1000}, MatchMode::Shrink, 0.0f, 500, 2000, 2.0f},
    };
    // Canvas and scaler are shared by the cases, so each one sets all three properties and nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scaler->SetReferenceResolution(c.reference);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        canvas->Refresh(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.what;
        // The root rectangle covers the screen in canvas units.
        const Vector2 size = canvas->GetRectTransform()->GetRect().Size();
        // Canvas units times the factor give pixels again: 1080 x 2400 at 0.96 is a root of 1125 x
        // 2500 units.
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 0.01f) << c.what;
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 0.01f) << c.what;
    }
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesTheAuthoredFactor) {
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    canvas->Refresh(400, 800);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(200.0f, 400.0f));
}

// A scaler that measures a smaller area than the screen, as a safe-area
// scaler does.
class HalfScreenScaler : public CanvasScaler {
protected:
    // Only the computation of the factor is replaced: a 1080 wide screen against a 1080 wide
    // reference gives 0.5, where the stock step gives 1.
    void HandleScaleWithScreenSize() override {
        SetCanvasScaleFactor(ScreenWidth() * 0.5f / ReferenceResolution().x);
    }
};

TEST_F(CanvasScalerTest, ADerivedScalerReplacesTheScreenSizeStep) {
    // The stock scaler goes first, so that only the derived one sets the factor. The fixture's
    // pointer must not be used after this.
    engine::Object::DestroyImmediate(scaler);
    auto* derived = canvas->GetGameObject()->AddComponent<HalfScreenScaler>();
    derived->SetReferenceResolution({1080, 1920});
    canvas->Refresh(1080, 1920);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
}

}  // namespace
