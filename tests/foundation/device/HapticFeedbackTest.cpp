/*
 * Checks that the haptic wrappers turn typed calls into calls of named native functions on the
 * current device. A table runs one wrapper per row and compares the recorded function name and
 * argument, where an enum value travels as its member's name and a wrapper without a parameter
 * gives an empty argument. Further tests cover enum values without a member and a device without
 * haptics.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DesktopDevice.h"
#include "foundation/device/HapticFeedback.h"
#include "tests/foundation/device/DeviceFixture.h"

namespace {

using engine::HapticCall;
using namespace KeloUtilities::Device;

class HapticFeedbackTest : public DeviceFixture {};

TEST_F(HapticFeedbackTest, EachWrapperCallsItsNativeFunctionWithTheMemberName) {
    struct Case {
        std::function<void()> call;
        HapticCall expected;
    };
    const Case cases[] = {
        {[] {
             HapticFeedback::CreateImpactGeneratorWithStyle(
                 UIImpactFeedbackStyle::UIImpactFeedbackStyleHeavy);
         },
         {"KELCreateImpactGenerator", "UIImpactFeedbackStyleHeavy"}},
        {[] {
             HapticFeedback::CreateImpactGeneratorWithStyle(
                 UIImpactFeedbackStyle::UIImpactFeedbackStyleLight);
         },
         {"KELCreateImpactGenerator", "UIImpactFeedbackStyleLight"}},
        {[] { HapticFeedback::CreateSelectionGenerator(); }, {"KELCreateSelectionGenerator", ""}},
        {[] { HapticFeedback::CreateNotificationGenerator(); },
         {"KELCreateNotificationGenerator", ""}},
        {[] { HapticFeedback::ClearFeedbackGenerators(); }, {"KELClearFeedbackGenerators", ""}},
        {[] {
             HapticFeedback::ClearFeedbackGeneratorOfType(
                 KELHapticGenerator::KELHapticGeneratorSelection);
         },
         {"KELClearFeedbackGeneratorOfType", "KELHapticGeneratorSelection"}},
        {[] {
             HapticFeedback::PrepareGeneratorOfType(
                 KELHapticGenerator::KELHapticGeneratorNotification);
         },
         {"KELPrepareGeneratorOfType", "KELHapticGeneratorNotification"}},
        {[] { HapticFeedback::TriggerImpactGenerator(); }, {"KELTriggerImpactGenerator", ""}},
        {[] { HapticFeedback::TriggerSelectionGenerator(); }, {"KELTriggerSelectionGenerator", ""}},
        {[] {
             HapticFeedback::TriggerNotificationGenerator(
                 UINotificationFeedbackType::UINotificationFeedbackTypeWarning);
         },
         {"KELTriggerNotificationGenerator", "UINotificationFeedbackTypeWarning"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.function + " " + c.expected.argument);
        // The device keeps its calls across rows, so it is cleared first; comparing with a list of
        // one then also catches a wrapper that calls a second function.
        device->Clear();
        c.call();
        EXPECT_EQ(device->HapticCalls(), std::vector<HapticCall>{c.expected});
    }
}

TEST_F(HapticFeedbackTest, AValueThatIsNoMemberCallsNothing) {
    // An argument is sent by its member's name, and 3, -1 and 9 have no name to send. The wrappers
    // drop the call quietly instead of passing on an empty argument.
    HapticFeedback::CreateImpactGeneratorWithStyle(static_cast<UIImpactFeedbackStyle>(3));
    HapticFeedback::PrepareGeneratorOfType(static_cast<KELHapticGenerator>(-1));
    HapticFeedback::TriggerNotificationGenerator(static_cast<UINotificationFeedbackType>(9));
    EXPECT_TRUE(device->HapticCalls().empty());
}

TEST_F(HapticFeedbackTest, AvailabilityIsTheDevicesAndTheDesktopHasNone) {
    // Set to true on the recording device, so that the false further down has to come from the
    // desktop device.
    device->answers.hapticFeedbackAvailable = true;
    EXPECT_TRUE(HapticFeedback::IsHapticFeedbackAvailable());

    engine::ScopedDevice desktop(
        std::make_shared<engine::DesktopDevice>(engine::DesktopDeviceBackend{}));
    EXPECT_FALSE(HapticFeedback::IsHapticFeedbackAvailable());
    // With no haptics, a trigger without a generator made before it and a create call both return
    // without an exception, so these two need no availability check first.
    EXPECT_NO_THROW(HapticFeedback::TriggerImpactGenerator());
    EXPECT_NO_THROW(HapticFeedback::CreateImpactGeneratorWithStyle(
        UIImpactFeedbackStyle::UIImpactFeedbackStyleMedium));
}

}  // namespace
