#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace KeloUtilities {

// Receives the platform's message with a new safe area, on the object named
// "SAFE_AREA_LISTENER" (made by SafeZoneBounds::CreateSafeZoneListener).
class SafeZoneListener : public engine::Behaviour {
public:
    // Four numbers separated by single blanks: x, y, width and height of the safe area in
    // screen pixels. Anything else is logged as an error and changes nothing.
    void OnSafeAreaInsetsDidChange(const std::string& insetString);

    // Delivers the message as native code does: to the listener object by its name. False
    // when no such object is there.
    static bool SendInsetMessage(const std::string& insetString);
};

}  // namespace KeloUtilities
