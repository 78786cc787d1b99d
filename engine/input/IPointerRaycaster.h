#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// One source of things a pointer can hit (the UI canvas, the 2D colliders).
// The event system asks its raycasters in order and the first that reports an
// object claims the pointer, so a raycaster placed earlier is in front of the
// ones after it.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    // The topmost object under the pointer, or null. `screen` is in screen
    // pixels (origin bottom-left), `world` the same point mapped into the world.
    virtual GameObject* Raycast(const Vector2& screen, const Vector2& world) = 0;
};

}  // namespace engine
