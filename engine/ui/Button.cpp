/*
 * Turns a left click into the click event while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/input/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable())
        return;
    _onClick.Raise();
}

}  // namespace engine
