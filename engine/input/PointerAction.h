#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class PointerActionKind {
    Down,       // the button went down, or the finger touched
    Move,       // the pointer moved (the mouse also while no button is held)
    Up,         // the button went up, or the finger lifted
    Cancel,     // the pointer is gone without a release (no click)
    CancelAll,  // every pointer is gone without a release (the id is unused)
};

// One raw pointer report from a platform backend, waiting for the pointer step
// of the frame. Positions are screen pixels, origin bottom-left, y up.
struct PointerAction {
    PointerActionKind kind = PointerActionKind::Move;
    int pointerId = 0;
    Vector2 screenPosition;
};

}  // namespace engine
