/*
 * Checks the Android device helpers, called directly and through DeviceInfoHelper and
 * UrlSchemeUtility, against the fixture's recording device. A test sets the device's answers or
 * makes a named operation fail, calls a helper, and then looks at the returned value, the recorded
 * calls, the breadcrumbs or the log. Two ways of failing are kept apart: the id and tracking
 * queries swallow the device's exception and leave a breadcrumb, while opening, sharing, alerts
 * and backgrounding let it reach the caller.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/device/DesktopDevice.h"
#include "foundation/device/AndroidDeviceUtilities.h"
#include "foundation/device/DeviceInfoHelper.h"
#include "foundation/device/UrlSchemeUtility.h"
#include "tests/foundation/device/DeviceFixture.h"

namespace {

using engine::LogLevel;
using KeloUtilities::AndroidDeviceUtilities;
using Strings = std::vector<std::string>;

class AndroidDeviceUtilitiesTest : public DeviceFixture {};

TEST_F(AndroidDeviceUtilitiesTest, TheIdsAndTheTrackingFlagComeFromTheDevice) {
    device->answers.advertisingId = "ad-42";
    device->answers.androidId = "android-7";
    device->answers.limitedAdTracking = true;
    EXPECT_EQ(AndroidDeviceUtilities::IDFA("Varo"), "ad-42");
    EXPECT_EQ(DeviceInfoHelper::IDFA(), "ad-42");
    EXPECT_EQ(DeviceInfoHelper::IDFV("Analytics"), "android-7");
    EXPECT_TRUE(DeviceInfoHelper::IsLimitedAdTracking());
    EXPECT_TRUE(reporter->breadcrumbs.empty());
}

TEST_F(AndroidDeviceUtilitiesTest, ADeviceThatCannotGiveAnIdLeavesABreadcrumbAndANeutralValue) {
    struct Case {
        const char* operation;
        std::function<bool()> isNeutral;
        const char* breadcrumb;
    };
    const Case cases[] = {
        {"AdvertisingId", [] { return AndroidDeviceUtilities::IDFA("Varo").empty(); },
         "Failed to retrieve Advertising ID from native code. Requester: Varo"},
        {"AndroidId", [] { return DeviceInfoHelper::IDFV("Analytics").empty(); },
         "Failed to retrieve Android ID from native code. Requester: Analytics"},
        {"IsLimitedAdTrackingEnabled", [] { return !DeviceInfoHelper::IsLimitedAdTracking(); },
         "Failed to retrieve Limited Ad Tracking Status from native code."},
    };
    // The answers are set to values that are not neutral, so an empty id or a false flag points to
    // the failure path and not to a device that had nothing to say.
    device->answers.advertisingId = "ad-42";
    device->answers.androidId = "android-7";
    device->answers.limitedAdTracking = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Breadcrumbs pile up in the reporter, so they are cleared to let the comparison demand
        // exactly one. Operations failed in earlier rows may stay failed, as a row calls just its
        // own query.
        reporter->breadcrumbs.clear();
        device->FailOn(c.operation);
        EXPECT_TRUE(c.isNeutral());
        EXPECT_EQ(reporter->breadcrumbs, Strings{c.breadcrumb});
    }
}

TEST_F(AndroidDeviceUtilitiesTest, OnTheDesktopTheAnswersAreNeutralAndADialogNeverAnswersAtOnce) {
    // Takes the place of the recording device until the end of the test. The fixture's reporter
    // stays installed, so its breadcrumbs still tell whether a helper treated the desktop as a
    // failure.
    engine::ScopedDevice desktop(
        std::make_shared<engine::DesktopDevice>(engine::DesktopDeviceBackend{}));
    // One flag serves the three alert callbacks, so a call of any of them before the frame step
    // shows up.
    bool called = false;
    EXPECT_EQ(AndroidDeviceUtilities::IDFA(), "");
    EXPECT_EQ(AndroidDeviceUtilities::AndroidID(), "");
    EXPECT_FALSE(AndroidDeviceUtilities::LimitedAdTrackingEnabled());
    EXPECT_TRUE(AndroidDeviceUtilities::GetAllSharedPreferencesContents().empty());
    EXPECT_FALSE(AndroidDeviceUtilities::OpenURL("solvane://level/3", ""));
    EXPECT_FALSE(AndroidDeviceUtilities::CanOpenURL("solvane://level/3"));
    AndroidDeviceUtilities::ShowAlert(
        "t", "m", "Yes", [&] { called = true; }, "No", [&] { called = true; }, true,
        [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(reporter->breadcrumbs.empty());
    // With no way to show it, the alert counts as dismissed in the next frame.
    Step();
    EXPECT_TRUE(called);
}

TEST_F(AndroidDeviceUtilitiesTest, SharesPassTheSubjectBeforeTheBody) {
    AndroidDeviceUtilities::ShareText("body", "subject", "prompt");
    AndroidDeviceUtilities::ShareImageAtPathWithText("/p.png", "body", "subject", "prompt");
    AndroidDeviceUtilities::ShareFile("/log.txt", "text/plain", "body", "subject", "prompt");
    // The helpers take the body first, the device the subject. Both are strings, so a mix-up would
    // compile; the literal words make it visible, as "body", "subject", "prompt" has to be
    // recorded as subject, body, prompt.
    const std::vector<engine::RecordingDevice::Call> expected{
        {"ShareText", {"subject", "body", "prompt"}},
        {"ShareImage", {"/p.png", "subject", "body", "prompt"}},
        {"ShareFile", {"/log.txt", "text/plain", "subject", "body", "prompt"}},
    };
    EXPECT_EQ(device->Calls(), expected);
}

TEST_F(AndroidDeviceUtilitiesTest, TheOtherOperationsReachTheDeviceAsCalled) {
    device->answers.openUrl = true;
    device->answers.sharedPreferences = {"a=1", "b=2"};
    EXPECT_TRUE(AndroidDeviceUtilities::OpenURL("solvane://x", "https://solvane.example"));
    // canOpenUrl keeps its default, unlike openUrl, so the false here shows that the two questions
    // are answered separately.
    EXPECT_FALSE(AndroidDeviceUtilities::CanOpenURL("solvane://x"));
    AndroidDeviceUtilities::OpenReviewsInPlaystore();
    AndroidDeviceUtilities::OpenReviewsInPlaystore(true);
    AndroidDeviceUtilities::ShowPopupWithCallback("Saved", "Done", "OK", true, {});
    AndroidDeviceUtilities::DismissCurrentPopup();
    EXPECT_EQ(AndroidDeviceUtilities::GetAllSharedPreferencesContents(), (Strings{"a=1", "b=2"}));
    AndroidDeviceUtilities::BackgroundApp();
    // Compared whole and in order, so a missing, doubled or misplaced call fails the test. Queries
    // are recorded like commands, and the popup's callback has no entry among its arguments.
    const std::vector<engine::RecordingDevice::Call> expected{
        {"OpenUrl", {"solvane://x", "https://solvane.example"}},
        {"CanOpenUrl", {"solvane://x"}},
        {"OpenStoreReviewPage", {"false"}},
        {"OpenStoreReviewPage", {"true"}},
        {"ShowPopup", {"Saved", "Done", "OK", "true"}},
        {"DismissCurrentPopup", {}},
        {"AllSharedPreferencesContents", {}},
        {"MoveAppToBackground", {}},
    };
    EXPECT_EQ(device->Calls(), expected);
}

TEST_F(AndroidDeviceUtilitiesTest, FailuresOfTheOtherOperationsGoOnToTheCaller) {
    for (const char* operation : {"OpenUrl", "ShareText", "ShowAlert", "MoveAppToBackground"})
        device->FailOn(operation);
    EXPECT_THROW(AndroidDeviceUtilities::OpenURL("https://a.example", ""),
                 engine::NotSupportedException);
    EXPECT_THROW(AndroidDeviceUtilities::ShareText("b", "s", "p"), engine::NotSupportedException);
    EXPECT_THROW(AndroidDeviceUtilities::ShowAlert("t", "m", "y", {}, "n", {}, false, {}),
                 engine::NotSupportedException);
    EXPECT_THROW(AndroidDeviceUtilities::BackgroundApp(), engine::NotSupportedException);
    EXPECT_TRUE(reporter->breadcrumbs.empty());
}

TEST_F(AndroidDeviceUtilitiesTest, EachAlertButtonCallsItsOwnCallbackEveryTimeItIsCalled) {
    Strings calls;
    AndroidDeviceUtilities::ShowAlert(
        "Rate", "Like it?", "Yes", [&] { calls.push_back("positive"); }, "No",
        [&] { calls.push_back("negative"); }, true, [&] { calls.push_back("dismissed"); });
    ASSERT_EQ(device->Alerts().size(), 1u);
    const engine::DeviceAlert& alert = device->Alerts()[0];
    // Only the texts and the flag are recorded as arguments; the callbacks are reached through the
    // stored alert.
    EXPECT_EQ(device->LastArguments("ShowAlert"),
              (Strings{"Rate", "Like it?", "Yes", "No", "true"}));
    // Dismissing twice shows that the callback is not used up by its first call, and dismissing
    // first that it does not switch off the buttons.
    alert.dismissed();
    alert.dismissed();
    alert.negative();
    alert.positive();
    EXPECT_EQ(calls, (Strings{"dismissed", "dismissed", "negative", "positive"}));
}

TEST_F(AndroidDeviceUtilitiesTest, AMissingCallbackIsSkipped) {
    // Calling an empty std::function throws std::bad_function_call, so a missing callback has to
    // be guarded before the device's stored one is run, as it is below.
    AndroidDeviceUtilities::ShowAlert("t", "m", "y", {}, "n", {}, true, {});
    AndroidDeviceUtilities::ShowPopupWithCallback("t", "m", "OK", false, {});
    EXPECT_NO_THROW(device->Alerts()[0].positive());
    EXPECT_NO_THROW(device->Alerts()[0].dismissed());
    EXPECT_NO_THROW(device->Popups()[0].callback());
}

TEST_F(AndroidDeviceUtilitiesTest, UrlSchemeUtilityLogsAndAsksTheDevice) {
    device->answers.canOpenUrl = true;
    device->answers.openUrl = true;
    EXPECT_TRUE(UrlSchemeUtility::CanOpenURL("solvane://"));
    EXPECT_TRUE(UrlSchemeUtility::TryOpenURL("solvane://level", "https://solvane.example"));
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "Testing if app url <solvane://> can be seen."));
    EXPECT_TRUE(capture->Contains(
        LogLevel::Info,
        "Trying to open app url: <solvane://level> with fallback <https://solvane.example>"));
    // The url and the fallback reach the device unchanged; the angle brackets belong to the log
    // text alone.
    EXPECT_EQ(device->LastArguments("OpenUrl"),
              (Strings{"solvane://level", "https://solvane.example"}));
}

}  // namespace
