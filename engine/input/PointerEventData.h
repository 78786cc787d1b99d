#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// Which button a pointer stands for. Touches count as the left button.
enum class PointerButton { Left, Right, Middle };

// What a pointer handler is told: the pointer, where it is, and what it pressed,
// entered and drags. One record lives per pointer while the pointer exists, so
// the fields describe the whole gesture, not only the event at hand. Objects are
// weak handles: they read as missing once destroyed.
struct PointerEventData {
    // Touches are 0, 1, 2, ... in order of arrival; mouse buttons are negative
    // (-1 left, -2 right, -3 middle).
    int pointerId = 0;
    PointerButton button = PointerButton::Left;

    // Screen pixels, origin at the bottom-left, y up.
    Vector2 position;
    // Movement since the pointer's previous position.
    Vector2 delta;
    // The screen position mapped into the world by the camera mapping.
    Vector2 worldPosition;
    Vector2 pressPosition;

    // The object under the pointer at this event, as the raycasters found it.
    Ref<GameObject> currentObject;
    // The object the pointer is inside, and every ancestor it is inside too.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (the down handler, else the click handler)
    // and the object actually hit by it.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object of the previous press, to count repeated presses.
    Ref<GameObject> lastPress;
    // The object that takes drag events of this press.
    Ref<GameObject> pointerDrag;

    // Presses in a row on the same object, each within the multi-click interval
    // of the one before; 1 for a single press.
    int clickCount = 0;
    // Real seconds (unscaled time) of the latest press.
    float clickTime = 0.0f;
    // Still a click if released over the pressed object.
    bool eligibleForClick = false;
    bool dragging = false;
    // The button (or the finger) is held.
    bool pressed = false;

    bool IsMouse() const { return pointerId < 0; }
};

}  // namespace engine
