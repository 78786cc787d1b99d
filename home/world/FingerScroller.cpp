/*
 * Scrolls a list of transforms while the pointer is held. Update polls the pointer, uses
 * _isMouseDown to tell a new press from a continued one, and applies ShiftFor's result to each
 * listed transform that still exists.
 */
#include "home/world/FingerScroller.h"

#include <optional>

#include "engine/input/PointerInput.h"
#include "engine/render/Screen.h"

namespace {

// Where the primary pointer (left mouse button or first touch) is held.
std::optional<engine::Vector2> PrimaryPosition() {
    engine::PointerInput* input = engine::PointerInput::Instance();
    if (!input)
        return std::nullopt;
    for (int id : {engine::PointerInput::MOUSE_LEFT_ID, engine::PointerInput::FIRST_TOUCH_ID}) {
        // An id that is pressed but has no pointer data also falls through to the next one.
        if (!input->IsPressed(id))
            continue;
        if (const engine::PointerEventData* pointer = input->FindPointer(id))
            return pointer->position;
    }
    return std::nullopt;
}

}  // namespace

float FingerScroller::ShiftFor(float pointerX, float screenWidth) {
    if (screenWidth <= 0.0f)
        return 0.0f;
    // On a screen 1080 wide, x = 270 gives -270 / 1080 * 0.5 = -0.125.
    return (pointerX - screenWidth * 0.5f) / screenWidth * SHIFT_PER_SCREEN;
}

void FingerScroller::Update() {
    const std::optional<engine::Vector2> held = PrimaryPosition();
    // A new press is only recorded; shifting starts with the next held frame.
    if (held && !_isMouseDown) {
        _isMouseDown = true;
        return;
    }
    if (!held) {
        _isMouseDown = false;
        return;
    }
    const float shift = ShiftFor(held->x, static_cast<float>(engine::Screen::Width()));
    for (const engine::Ref<engine::Transform>& listed : _transforms) {
        if (engine::Transform* transform = listed.Get())
            transform->Translate({shift, 0.0f, 0.0f});
    }
}
