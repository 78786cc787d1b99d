/*
 * Checks how a screen's width-to-height ratio is sorted into bands and how components place, scale
 * or fit objects by it. The plain tests feed sizes or ratios straight to AspectRatioHelper; the
 * fixture tests build objects, mostly under a ScopedScreenSize or a canvas, and read the transform
 * back. Positioner and scaler results are read after Step, so their band values are filled in
 * before it. CanvasScaleIgnore and FillScreenBehaviour take effect while being added, so whatever
 * they depend on must exist first. The last fixture records reported errors to check scrolling to
 * a target that has no canvas.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/screen/AspectRatioHelper.h"
#include "foundation/screen/AspectRatioPositioner.h"
#include "foundation/screen/AspectRatioScaler.h"
#include "foundation/screen/CanvasScaleIgnore.h"
#include "foundation/screen/FillScreenBehaviour.h"
#include "foundation/screen/UIExtensions.h"
#include "tests/foundation/screen/ScopedScreenSize.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/Near.h"

using engine::GameObject;
using engine::Vector3;
using RatioType = AspectRatioHelper::RatioType;

namespace {

using solvane::testing::Near;

TEST(AspectRatioHelperTest, ScreensFallInTheirBands) {
    struct Case {
        int width;
        int height;
        RatioType band;
    };
    // The ratio is width over height: 1366x1024 gives 1.334, a hair above 4:3 and still Ipad,
    // while 1920x1400 gives 1.371 and has already left that band. A portrait 1080x1920 gives
    // 0.5625, below them all.
    const Case cases[] = {
        {1920, 1080, RatioType::Iphone},
        {2000, 1000, RatioType::Reference},
        {1600, 1200, RatioType::Ipad},
        {1366, 1024, RatioType::Ipad},
        {1920, 1400, RatioType::BetweenIpadAndIphone},
        {1900, 1000, RatioType::BetweenIphoneAndRef},
        {2436, 1125, RatioType::IphoneX},
        {2800, 1200, RatioType::MoreThanIphoneX},
        {1080, 1920, RatioType::LessThanIpad},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the earlier size is back before the next case sets
        // its own.
        solvane::testing::ScopedScreenSize screen{c.width, c.height};
        EXPECT_EQ(AspectRatioHelper::GetCurrentRatioType(), c.band) << c.width << "x" << c.height;
    }
}

TEST(AspectRatioHelperTest, ExactBandsCoverOnlyTheToleranceAboveTheirRatio) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error, "Unable to determine aspect ratio. THIS SHOULD NEVER HAPPEN!");
    struct Case {
        float ratio;
        RatioType band;
    };
    // Used on both sides of a limit. It is small beside the 0.025 width of a band, so each probe
    // crosses one edge and no other.
    const float below = 0.0005f;
    // A band includes its own ratio and reaches 0.025 above it: 1.9995 is still
    // BetweenIphoneAndRef, 2.0 and 2.0245 are Reference, and 2.0255 is BetweenRefAndX. The long
    // literals are upper edges too, 1.3583333 being 4:3 plus 0.025 and 2.1903334 being 2436/1125
    // plus 0.025.
    const Case cases[] = {
        {AspectRatioHelper::iPadRatio - below, RatioType::LessThanIpad},
        {AspectRatioHelper::iPadRatio, RatioType::Ipad},
        {1.3583333f - below, RatioType::Ipad},
        {1.3583333f + below, RatioType::BetweenIpadAndIphone},
        {AspectRatioHelper::iPhoneRatio - below, RatioType::BetweenIpadAndIphone},
        {AspectRatioHelper::iPhoneRatio, RatioType::Iphone},
        {1.8027778f - below, RatioType::Iphone},
        {1.8027778f + below, RatioType::BetweenIphoneAndRef},
        {2.0f - below, RatioType::BetweenIphoneAndRef},
        {2.0f, RatioType::Reference},
        {2.025f - below, RatioType::Reference},
        {2.025f + below, RatioType::BetweenRefAndX},
        {AspectRatioHelper::iPhoneXRatio - below, RatioType::BetweenRefAndX},
        {AspectRatioHelper::iPhoneXRatio, RatioType::IphoneX},
        {2.1903334f - below, RatioType::IphoneX},
        {2.1903334f + below, RatioType::MoreThanIphoneX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AspectRatioHelper::GetRatioType(c.ratio), c.band) << c.ratio;

    // Opened after the loop, so the error found below must come from the NaN call and not from one
    // of the cases.
    engine::ScopedLogCapture capture;
    // NaN compares false with every number, so it satisfies no band limit and none is the only
    // answer left.
    EXPECT_EQ(AspectRatioHelper::GetRatioType(std::numeric_limits<float>::quiet_NaN()),
              RatioType::none);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "Unable to determine aspect ratio. THIS SHOULD NEVER HAPPEN!"));
}

class AspectRatioBehaviourTest : public solvane::testing::EngineFixture {
protected:
    // The four values lie 10 apart on x, so the x read back tells which neighbours were blended
    // and in what share. Callers set the screen size and any flags before calling Step.
    AspectRatioPositioner* NewPositioner() {
        auto* positioner = GameObject::Create("positioned")->AddComponent<AspectRatioPositioner>();
        AspectRatioHelper::BandValues& values = positioner->Values();
        values.valueForIpad = {10.0f, 0.0f, 0.0f};
        values.valueForIphone = {20.0f, 0.0f, 0.0f};
        values.valueForReference = {30.0f, 0.0f, 0.0f};
        values.valueForIphoneX = {40.0f, 0.0f, 0.0f};
        return positioner;
    }
};

TEST_F(AspectRatioBehaviourTest, PositionerInterpolatesBetweenNeighbours) {
    solvane::testing::ScopedScreenSize screen{1900, 1000};
    AspectRatioPositioner* positioner = NewPositioner();
    Step();
    EXPECT_EQ(positioner->CurrentRatio(), RatioType::BetweenIphoneAndRef);
    // 1.9 lies 0.1222 above 16:9 in a gap of 0.2222 up to 2.0, which is where the 0.55 below comes
    // from; x ends at 25.5.
    EXPECT_FLOAT_EQ(positioner->CurrentAspectRatio(), 1.9f);
    // t = 0.45 towards the iPhone value: 0.55 of the way from iPhone to reference.
    EXPECT_TRUE(Near(positioner->GetTransform()->LocalPosition(), {20.0f + 0.55f * 10.0f, 0, 0}));
}

TEST_F(AspectRatioBehaviourTest, OpenEndedBandsScaleOnlyWhenFlagged) {
    struct Case {
        int width;
        int height;
        bool lessFlag;
        bool moreFlag;
        float x;
    };
    // Without its flag an open-ended band holds the nearest value, 10 or 40. With it, that value
    // is multiplied by the screen ratio over the band's ratio: 0.5625 / 1.3333 = 0.421875 gives
    // 4.21875, and 2.3333 / 2.1653 = 1.0776 gives about 43.1. The first row sets just the other
    // flag, to show that it has no effect on narrow screens.
    const Case cases[] = {
        {1080, 1920, false, true, 10.0f},
        {1080, 1920, true, true, 10.0f * 0.421875f},
        {2800, 1200, false, true, 40.0f * (2800.0f / 1200.0f) / (2436.0f / 1125.0f)},
        {2800, 1200, false, false, 40.0f},
    };
    for (const Case& c : cases) {
        solvane::testing::ScopedScreenSize screen{c.width, c.height};
        AspectRatioPositioner* positioner = NewPositioner();
        // Both flags must be in place before Step, which is when the position gets computed.
        positioner->Values().scaleLessThanIpad = c.lessFlag;
        positioner->Values().scaleMoreThanIphoneX = c.moreFlag;
        Step();
        EXPECT_NEAR(positioner->GetTransform()->LocalPosition().x, c.x, 1e-3f)
            << c.width << "x" << c.height << " " << c.lessFlag << c.moreFlag;
    }
}

TEST_F(AspectRatioBehaviourTest, ScalerUsesItsOwnValuesAndTheNeutralScaleForNoRatio) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error, "Unable to determine aspect ratio. THIS SHOULD NEVER HAPPEN!");
    solvane::testing::ScopedScreenSize screen{2000, 1000};
    auto* scaler = GameObject::Create("scaled")->AddComponent<AspectRatioScaler>();
    scaler->Values().valueForReference = {2.0f, 2.0f, 1.0f};
    Step();
    EXPECT_TRUE(Near(scaler->GetTransform()->LocalScale(), {2.0f, 2.0f, 1.0f}));

    engine::ScopedLogCapture capture;
    // Nested inside the 2000x1000 size and destroyed before it, so the sizes unwind in order. A
    // screen without extent has no usable ratio, which leads to none and the expected error.
    solvane::testing::ScopedScreenSize empty{0, 0};
    scaler->SetCurrentRatioAndScale();
    scaler->Rescale();
    EXPECT_EQ(scaler->CurrentRatio(), RatioType::none);
    // The earlier scale of 2 must give way to 1: none maps to a neutral scale and does not keep
    // the last one applied.
    EXPECT_TRUE(Near(scaler->GetTransform()->LocalScale(), {1.0f, 1.0f, 1.0f}));
}

TEST_F(AspectRatioBehaviourTest, CanvasScaleIgnoreCancelsTheScalersScale) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    // Set before the child gets its component, which takes the inverse as it is added: 1 / 0.5
    // gives 2 on x and y, and 1 / 1 leaves z at 1.
    canvas->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject* child = GameObject::Create("child", canvas->GetTransform());
    child->AddComponent<CanvasScaleIgnore>();
    EXPECT_TRUE(Near(child->GetTransform()->LocalScale(), {2.0f, 2.0f, 1.0f}));

    // With no canvas scaler above it there is nothing to cancel, so the scale of 3 has to survive.
    GameObject* loose = GameObject::Create("loose");
    loose->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    loose->AddComponent<CanvasScaleIgnore>();
    EXPECT_TRUE(Near(loose->GetTransform()->LocalScale(), {3.0f, 3.0f, 3.0f}));
}

TEST_F(AspectRatioBehaviourTest, FillScreenScalesABackdropToTheCameraView) {
    auto* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
    // Tag and size come before the backdrop's component, because the fit is checked without a Step
    // in between.
    camera->GetGameObject()->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->SetOrthographicSize(7.5f);
    GameObject* backdrop = GameObject::Create("backdrop");
    backdrop->AddComponent<FillScreenBehaviour>();
    EXPECT_TRUE(Near(backdrop->GetTransform()->LocalPosition(), {0.0f, 0.0f, -500.0f}));
    // 15 units of view over a 10-unit backdrop.
    EXPECT_TRUE(Near(backdrop->GetTransform()->LocalScale(), {1.5f, 1.5f, 1.5f}));
}

class UIExtensionsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Installed once the base fixture is up and removed before it goes down, so the recorder
        // never outlives the engine state around it.
        reporter = RecordingErrorReporter::Install();
    }
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }
    std::shared_ptr<RecordingErrorReporter> reporter;
};

TEST_F(UIExtensionsTest, ATargetWithoutACanvasIsReportedAndGivesZero) {
    auto* viewObject = GameObject::CreateWith<engine::RectTransform>("view");
    auto* view = viewObject->AddComponent<engine::ScrollRect>();
    auto* content = dynamic_cast<engine::RectTransform*>(
        GameObject::CreateWith<engine::RectTransform>("content", viewObject->GetTransform())
            ->GetTransform());
    content->SetSizeDelta({100.0f, 1000.0f});
    view->SetContent(content);
    view->SetVertical(true);
    view->SetHorizontal(false);
    // Created without a parent, so the search upwards for a canvas finds nothing.
    auto* target = dynamic_cast<engine::RectTransform*>(
        GameObject::CreateWith<engine::RectTransform>("target")->GetTransform());
    view->SetVerticalNormalizedPosition(0.25f);
    // Read back instead of assuming 0.25, so the final check compares two readings of the same
    // property and shows that the failed call did not scroll the view.
    const float before = view->VerticalNormalizedPosition();

    EXPECT_EQ(UIExtensions::GetTargetAnchoredPositionToScrollTo(view, target),
              engine::Vector2(0.0f, 0.0f));
    // Stops the test unless exactly one error was recorded, since the next lines index the first
    // entry.
    ASSERT_EQ(reporter->handled.size(), 1u);
    EXPECT_EQ(reporter->handled[0].type, "ScrollRectAutomaticScrollException");
    EXPECT_EQ(reporter->handled[0].message, "Canvas Missing In Parent");
    EXPECT_NEAR(view->VerticalNormalizedPosition(), before, 1e-5f);
}

}  // namespace
