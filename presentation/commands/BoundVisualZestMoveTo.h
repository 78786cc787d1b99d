#pragma once

#include "commands/tween/ZestCommand.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

class BoardItemVisual;

// Moves a board item's visual to a position in its item's space, for as long as
// the visual stays bound to that item. A visual whose item broke (detached,
// then back in its pool and perhaps bound to another item) is left where the
// rest of the game puts it, so a move that outlives its item never leaves a
// visual away from the item it now shows.
class BoundVisualZestMoveTo : public ZestCommand<engine::Vector3> {
public:
    BoundVisualZestMoveTo(BoardItemVisual* visual, const engine::Vector3& localTarget,
                          float duration, engine::EaseType easeType);
};
