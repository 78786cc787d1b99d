/*
 * Declares the haptic calls together with their enums and the name tables for them. The name of an
 * enum value, not its number, goes to the device. The text in the tables is therefore part of the
 * request: changing a string there changes what the native side receives.
 */
#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

namespace KeloUtilities::Device {

enum class UIImpactFeedbackStyle {
    UIImpactFeedbackStyleHeavy = 0,
    UIImpactFeedbackStyleMedium = 1,
    UIImpactFeedbackStyleLight = 2,
};

// Preparing and clearing take the kind of generator as an argument, while creating and triggering
// have a method for each kind.
enum class KELHapticGenerator {
    KELHapticGeneratorImpact = 0,
    KELHapticGeneratorSelection = 1,
    KELHapticGeneratorNotification = 2,
};

// Given at the trigger, since the notification generator is created without a type; an impact
// style is given at creation instead.
enum class UINotificationFeedbackType {
    UINotificationFeedbackTypeError = 0,
    UINotificationFeedbackTypeSuccess = 1,
    UINotificationFeedbackTypeWarning = 2,
};

// Haptic feedback through the device's native generators (functions named
// KEL...). Devices without haptics accept every call and do nothing. Styles and
// types are passed by their member names; a value that is no member calls nothing.
class HapticFeedback {
public:
    HapticFeedback() = delete;

    static bool IsHapticFeedbackAvailable();
    static void CreateImpactGeneratorWithStyle(UIImpactFeedbackStyle style);
    static void CreateSelectionGenerator();
    static void CreateNotificationGenerator();
    static void ClearFeedbackGenerators();
    static void ClearFeedbackGeneratorOfType(KELHapticGenerator generatorType);
    static void PrepareGeneratorOfType(KELHapticGenerator generatorType);
    static void TriggerImpactGenerator();
    static void TriggerSelectionGenerator();
    static void TriggerNotificationGenerator(UINotificationFeedbackType feedbackType);
};

}  // namespace KeloUtilities::Device

// Stands after the namespace closes because a specialization must be in a namespace that encloses
// its template, and Device does not enclose KeloUtilities.
template <>
struct KeloUtilities::EnumNames<KeloUtilities::Device::UIImpactFeedbackStyle> {
    using E = KeloUtilities::Device::UIImpactFeedbackStyle;
    // std::array takes its element type and size from the rows, so a new member needs only one
    // more row.
    static constexpr std::array ENTRIES{
        EnumEntry<E>{E::UIImpactFeedbackStyleHeavy, "UIImpactFeedbackStyleHeavy"},
        EnumEntry<E>{E::UIImpactFeedbackStyleMedium, "UIImpactFeedbackStyleMedium"},
        EnumEntry<E>{E::UIImpactFeedbackStyleLight, "UIImpactFeedbackStyleLight"},
    };
};

template <>
struct KeloUtilities::EnumNames<KeloUtilities::Device::KELHapticGenerator> {
    using E = KeloUtilities::Device::KELHapticGenerator;
    static constexpr std::array ENTRIES{
        EnumEntry<E>{E::KELHapticGeneratorImpact, "KELHapticGeneratorImpact"},
        EnumEntry<E>{E::KELHapticGeneratorSelection, "KELHapticGeneratorSelection"},
        EnumEntry<E>{E::KELHapticGeneratorNotification, "KELHapticGeneratorNotification"},
    };
};

template <>
struct KeloUtilities::EnumNames<KeloUtilities::Device::UINotificationFeedbackType> {
    using E = KeloUtilities::Device::UINotificationFeedbackType;
    // The compiler does not compare a member with its text, so a renamed member needs its string
    // looked at by hand.
    static constexpr std::array ENTRIES{
        EnumEntry<E>{E::UINotificationFeedbackTypeError, "UINotificationFeedbackTypeError"},
        EnumEntry<E>{E::UINotificationFeedbackTypeSuccess, "UINotificationFeedbackTypeSuccess"},
        EnumEntry<E>{E::UINotificationFeedbackTypeWarning, "UINotificationFeedbackTypeWarning"},
    };
};
