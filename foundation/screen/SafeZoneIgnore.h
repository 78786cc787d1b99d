#pragma once

#include "engine/core/Behaviour.h"

namespace KeloUtilities {

// Lets one child of a safe-area panel cover the whole screen again: on the first frame after
// it is enabled it grows its own rectangle past the panel to the screen's edges, then
// disables itself.
class SafeZoneIgnore : public engine::Behaviour {
public:
    // Needs a UI rectangle under a UI rectangle (NullReferenceException otherwise).
    void UndoSafeZone();

protected:
    void Update() override;
};

}  // namespace KeloUtilities
