/*
 * Checks how the usable part of the screen is worked out and how panels, children and canvases
 * adapt to it. Insets come from a recording device or, as a whole rectangle, through a listener
 * message; SafeZoneBounds turns the resulting area into panel anchors, and SafeZoneIgnore
 * stretches a child back over the full screen. Two further components derive a scale, one from the
 * screen's shape and one from the safe area. Most tests share a 1080x2340 screen and set the
 * device's answers before the Step or Refresh that reads them. The last test covers insets taken
 * from an environment variable.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/SafeZoneBounds.h"
#include "foundation/screen/SafeZoneCanvasScaler.h"
#include "foundation/screen/SafeZoneIgnore.h"
#include "foundation/screen/SafeZoneListener.h"
#include "foundation/screen/SafeZoneScaleToRatio.h"
#include "tests/foundation/screen/ScopedScreenSize.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using KeloUtilities::SafeZoneBounds;
using KeloUtilities::SafeZoneListener;

namespace {

class SafeAreaTest : public solvane::testing::EngineFixture {
protected:
    // CreateWith gives the object a RectTransform in place of a plain transform, which is what
    // makes the cast succeed.
    RectTransform* NewRect(const char* name, engine::Transform* parent = nullptr) {
        return dynamic_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>(name, parent)->GetTransform());
    }
    // A full-screen root with a panel fitted by SafeZoneBounds.
    SafeZoneBounds* NewBounds(const char* name) {
        RectTransform* root = NewRect("root");
        root->SetSizeDelta({1080.0f, 2340.0f});
        RectTransform* panel = NewRect(name, root);
        // Authored panels add nothing to the span of their anchors.
        panel->SetSizeDelta({0.0f, 0.0f});
        auto* bounds = panel->GetGameObject()->AddComponent<SafeZoneBounds>();
        bounds->SetPanel(panel);
        return bounds;
    }

    // Members are built in this order and destroyed in reverse: the device must exist before
    // scopedDevice takes it, and the capture, made last, is the first to go.
    std::shared_ptr<engine::RecordingDevice> device = std::make_shared<engine::RecordingDevice>();
    engine::ScopedDevice scopedDevice{device};
    solvane::testing::ScopedScreenSize screen{1080, 2340};
    engine::ScopedLogCapture capture;
};

// Anchors are fractions of the parent, so on a 2340-tall root a y of 80 becomes 80 / 2340 =
// 0.034188.
void ExpectAnchors(const RectTransform& rect, Vector2 min, Vector2 max) {
    EXPECT_NEAR(rect.AnchorMin().x, min.x, 1e-6f);
    EXPECT_NEAR(rect.AnchorMin().y, min.y, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().x, max.x, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, max.y, 1e-6f);
}

TEST_F(SafeAreaTest, WithoutInsetsPanelsCoverTheScreenAndIgnoreUndoesNothing) {
    SafeZoneBounds* bounds = NewBounds("panel");
    Step();
    ExpectAnchors(*bounds->Panel(), {0, 0}, {1, 1});
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Info,
                                  "Applying Safe Area to: panel. (x:0.00, y:0.00, width:1080.00, "
                                  "height:2340.00)"));
    EXPECT_FALSE(SafeZoneBounds::IsIphoneX());

    RectTransform* child = NewRect("child", bounds->Panel());
    // Odd starting values, so the zeros checked below prove that the component wrote them even
    // though there was no inset to undo.
    child->SetSizeDelta({7.0f, 7.0f});
    child->SetAnchoredPosition({3.0f, 3.0f});
    auto* ignore = child->GetGameObject()->AddComponent<KeloUtilities::SafeZoneIgnore>();
    Step();
    EXPECT_EQ(child->SizeDelta(), Vector2(0, 0));
    EXPECT_EQ(child->AnchoredPosition(), Vector2(0, 0));
    // The component switches itself off once it has done its work.
    EXPECT_FALSE(ignore->Enabled());
}

TEST_F(SafeAreaTest, DeviceInsetsShrinkTheAreaAndIgnoreGrowsTheChildBackToTheEdges) {
    // The first inset is the top: the origin stays at 0 and the height drops from 2340 to 2200.
    // The second, used next, is the bottom and lifts the origin to 80.
    device->answers.safeAreaInsets = {140.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(SafeZoneBounds::GetSafeArea(), engine::Rect(0.0f, 0.0f, 1080.0f, 2200.0f));
    device->answers.safeAreaInsets = {60.0f, 80.0f, 0.0f, 0.0f};
    SafeZoneBounds* bounds = NewBounds("panel");
    Step();
    ExpectAnchors(*bounds->Panel(), {0, 80.0f / 2340.0f}, {1, 2280.0f / 2340.0f});
    EXPECT_TRUE(SafeZoneBounds::IsIphoneX());

    // Under a panel 2200 tall, the child must reach 80 below and 60 above it.
    RectTransform* child = NewRect("child", bounds->Panel());
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({0, 0});
    child->GetGameObject()->AddComponent<KeloUtilities::SafeZoneIgnore>();
    Step();
    // The child grows by both insets, 60 + 80 = 140. Its centre moves by half their difference,
    // (60 - 80) / 2 = -10, because the panel's centre is at 1180 and the screen's at 1170.
    EXPECT_NEAR(child->SizeDelta().y, 140.0f, 1e-3f);
    EXPECT_NEAR(child->AnchoredPosition().y, -10.0f, 1e-3f);
    const auto corners = child->WorldCorners();
    const auto root = bounds->Panel()->ParentRect()->WorldCorners();
    // Corners 0 and 1 are the lower and upper left ones, so this compares the bottom and top edges
    // with the root's.
    EXPECT_NEAR(corners[0].y, root[0].y, 1e-3f);
    EXPECT_NEAR(corners[1].y, root[1].y, 1e-3f);
}

TEST_F(SafeAreaTest, TheListenerMessageRefitsEverySubscribedPanel) {
    SafeZoneBounds* first = NewBounds("first");
    SafeZoneBounds* second = NewBounds("second");
    Step();
    // With no listener object in the scene the message has no receiver, and the call says so by
    // returning false.
    EXPECT_FALSE(SafeZoneListener::SendInsetMessage("0 80 1080 2200"));
    SafeZoneBounds::CreateSafeZoneListener();
    // The second call must find the existing listener; a duplicate would make the count below 2.
    SafeZoneBounds::CreateSafeZoneListener();
    EXPECT_EQ(engine::Object::FindObjectsOfType<SafeZoneListener>().size(), 1u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Info, "Safe area listener created"));

    // The fields are x, y, width and height, so the area runs from 80 to 2280 and the anchors
    // become 80 / 2340 and 2280 / 2340.
    EXPECT_TRUE(SafeZoneListener::SendInsetMessage("0 80 1080 2200"));
    for (SafeZoneBounds* bounds : {first, second}) {
        ExpectAnchors(*bounds->Panel(), {0, 0.0341880f}, {1, 0.9743590f});
        EXPECT_EQ(bounds->LastSafeArea(), engine::Rect(0, 80, 1080, 2200));
    }

    // A destroyed panel no longer listens.
    engine::Object::DestroyImmediate(second->GetGameObject());
    // Delivery still succeeds with one panel gone. Half the width, 540 of 1080, puts the right
    // anchor at 0.5.
    EXPECT_TRUE(SafeZoneListener::SendInsetMessage("0 0 540 2340"));
    ExpectAnchors(*first->Panel(), {0, 0}, {0.5f, 1});
}

TEST_F(SafeAreaTest, MalformedMessagesAreLoggedAndChangeNothing) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Received invalid inset values from iOS");
    SafeZoneBounds* bounds = NewBounds("panel");
    Step();
    SafeZoneBounds::CreateSafeZoneListener();
    // A good message first, so the panel holds anchors that differ from the full-screen ones; a
    // bad message that reset the panel would then show up.
    SafeZoneListener::SendInsetMessage("0 80 1080 2200");
    // Exactly four finite numbers with single spaces between them are accepted. The list breaks
    // that by count, by separator and by content, including nan, which common parsers such as
    // strtof would take as a number.
    for (const char* message : {"0 80 1080", "0 80 x 2200", "0 80 1080 2200 5", "0  80 1080 2200",
                                "", "0 80 nan 2200", "0,80,1080,2200"}) {
        // Cleared on each pass, so every message has to log an error of its own.
        capture->Clear();
        SafeZoneListener::SendInsetMessage(message);
        EXPECT_TRUE(
            capture->Contains(engine::LogLevel::Error, "Received invalid inset values from iOS"))
            << "'" << message << "'";
        ExpectAnchors(*bounds->Panel(), {0, 0.0341880f}, {1, 0.9743590f});
    }
}

TEST_F(SafeAreaTest, ScaleToRatioShrinksOnlyScreensNarrowerThanTheReference) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    // The reference ratio is 1125 / 2001 = 0.5622. 1080x1920 gives 0.5625, just above it, and
    // keeps scale 1, as does the wider 1536x2048. 1080x2400 gives 0.45 and shrinks to 0.45 /
    // 0.5622 = 0.8004 on x and y, with z left alone.
    for (const Case& c : {Case{1080, 1920, 1.0f}, Case{1536, 2048, 1.0f},
                          Case{1080, 2400, 0.45f / (1125.0f / 2001.0f)}}) {
        solvane::testing::ScopedScreenSize size{c.width, c.height};
        GameObject* object = GameObject::Create("content");
        object->AddComponent<KeloUtilities::SafeZoneScaleToRatio>();
        Step();
        const engine::Vector3 scale = object->GetTransform()->LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(scale.y, c.scale, 1e-5f);
        EXPECT_EQ(scale.z, 1.0f);
    }
    EXPECT_NEAR(0.45f / (1125.0f / 2001.0f), 0.8004f, 1e-4f);
}

TEST_F(SafeAreaTest, CanvasScalerMatchesTheSafeAreaNotTheScreen) {
    solvane::testing::ScopedScreenSize size{1080, 2400};
    GameObject* object = GameObject::CreateWith<RectTransform>("canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<KeloUtilities::SafeZoneCanvasScaler>();
    scaler->SetReferenceResolution({1125.0f, 2001.0f});
    canvas->Refresh(1080, 2400);
    // The screen is narrower than the reference, so width decides: 1080 / 1125 = 0.96. Matching
    // height would give about 1.2 and overflow the sides.
    EXPECT_NEAR(canvas->ScaleFactor(), 0.96f, 1e-5f);

    // A wide screen matches height instead; the insets narrow what is matched.
    EXPECT_NEAR(scaler->ScaleFor(2001.0f, 1000.0f), 1000.0f / 2001.0f, 1e-5f);
    device->answers.safeAreaInsets = {0.0f, 0.0f, 108.0f, 0.0f};
    // The new inset counts from this refresh on: 1080 - 108 = 972 wide, and 972 / 1125 = 0.864.
    canvas->Refresh(1080, 2400);
    EXPECT_NEAR(canvas->ScaleFactor(), 972.0f / 1125.0f, 1e-5f);

    // With ratio matching off, the ordinary match modes apply. A match of 1 means height alone,
    // 4002 / 2001 = 2, where ratio matching would have used the width.
    scaler->SetScaleToMatchAspectRatio(false);
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(scaler->ScaleFor(1000.0f, 4002.0f), 2.0f, 1e-5f);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // Width gives 2250 / 1125 = 2 and height 1000.5 / 2001 = 0.5. Expand takes the smaller and
    // Shrink the larger. The 108 inset is still set, so ScaleFor uses the size it is given as it
    // is.
    EXPECT_NEAR(scaler->ScaleFor(2250.0f, 1000.5f), 0.5f, 1e-5f);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler->ScaleFor(2250.0f, 1000.5f), 2.0f, 1e-5f);
}

TEST(DesktopSafeAreaTest, TheDebugVariableGivesInsetsAndBadValuesAreIgnored) {
    std::optional<std::string> value;
    engine::DesktopDeviceBackend backend;
    // Captures value by reference, so assigning to it changes what the device reads on its next
    // call. It is declared before the device and so outlives it.
    backend.environment = [&](const char* name) -> std::optional<std::string> {
        return std::string(name) == engine::DesktopDevice::DEBUG_SAFE_AREA_VARIABLE ? value
                                                                                    : std::nullopt;
    };
    engine::DesktopDevice device(backend);
    EXPECT_EQ(device.SafeAreaInsets(), engine::ScreenInsets{});
    // A space after a comma and a fraction are both accepted.
    value = "80, 60,0,10.5";
    EXPECT_EQ(device.SafeAreaInsets(), (engine::ScreenInsets{80.0f, 60.0f, 0.0f, 10.5f}));

    engine::ScopedLogCapture capture;
    // One bad field discards the whole setting: too few, too many, a negative, letters or a
    // trailing comma all give zero insets, not a partial result.
    for (const char* bad : {"80,60,0", "80,60,0,0,0", "80,-1,0,0", "a,b,c,d", "80,60,0,"}) {
        value = bad;
        EXPECT_EQ(device.SafeAreaInsets(), engine::ScreenInsets{}) << bad;
    }
    // Checked once after the loop, so it proves that at least one of the values was warned about,
    // not each of them.
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "SOLVANE_DEBUG_SAFE_AREA"));
}

}  // namespace
