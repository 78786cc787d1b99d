/*
 * Turns each action into a request made of a native function name and a text argument, sent
 * through the engine's device. Call sends it; CallWithName first turns an enum value into its
 * member name. No generator is kept here: creating, preparing, triggering and clearing are
 * separate requests, and their order is left to the caller.
 */
#include "foundation/device/HapticFeedback.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Device.h"
#include "foundation/text/EnumUtils.h"

namespace KeloUtilities::Device {

namespace {

void Call(const char* function, std::string_view argument = {}) {
    engine::Device::Get().Haptic({function, std::string(argument)});
}

// Calls with the member's name, or not at all for a value that is no member.
template <typename TEnum>
void CallWithName(const char* function, TEnum value) {
    // An impact style cast from 7 matches no member and has no name, so no request goes out, not
    // even one without an argument.
    if (std::optional<std::string_view> name = EnumUtils::GetName(value))
        Call(function, *name);
}

}  // namespace

bool HapticFeedback::IsHapticFeedbackAvailable() {
    return engine::Device::Get().IsHapticFeedbackAvailable();
}

void HapticFeedback::CreateImpactGeneratorWithStyle(UIImpactFeedbackStyle style) {
    CallWithName("KELCreateImpactGenerator", style);
}

void HapticFeedback::CreateSelectionGenerator() {
    Call("KELCreateSelectionGenerator");
}

void HapticFeedback::CreateNotificationGenerator() {
    Call("KELCreateNotificationGenerator");
}

void HapticFeedback::ClearFeedbackGenerators() {
    Call("KELClearFeedbackGenerators");
}

void HapticFeedback::ClearFeedbackGeneratorOfType(KELHapticGenerator generatorType) {
    CallWithName("KELClearFeedbackGeneratorOfType", generatorType);
}

void HapticFeedback::PrepareGeneratorOfType(KELHapticGenerator generatorType) {
    CallWithName("KELPrepareGeneratorOfType", generatorType);
}

void HapticFeedback::TriggerImpactGenerator() {
    Call("KELTriggerImpactGenerator");
}

void HapticFeedback::TriggerSelectionGenerator() {
    Call("KELTriggerSelectionGenerator");
}

void HapticFeedback::TriggerNotificationGenerator(UINotificationFeedbackType feedbackType) {
    CallWithName("KELTriggerNotificationGenerator", feedbackType);
}

}  // namespace KeloUtilities::Device
