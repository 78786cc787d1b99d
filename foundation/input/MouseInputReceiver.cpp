#include "foundation/input/MouseInputReceiver.h"

#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInput.h"

bool MouseInputReceiver::IsLeftMouseButtonDown() {
    return engine::PointerInput::IsPrimaryDown();
}

void MouseInputReceiver::Update() {
    if (!timing)
        return;
    if (timeSinceLastClick < maxDoubleClickInterval)
        timeSinceLastClick += engine::Time::DeltaTime();
    else
        timing = false;
}

void MouseInputReceiver::PointerDown(int pointerId) {
    if (!IsAccepted(pointerId))
        return;
    if (timing && timeSinceLastClick < maxDoubleClickInterval) {
        // The second press of a pair: the pair is used up, so a third press
        // starts a new one.
        timing = false;
        RaiseIfAllowed(_mouseDoubleClick);
        return;
    }
    // The timer runs even while interaction is off, so a press made just
    // before interaction comes back can still be the first of a pair.
    timeSinceLastClick = 0.0f;
    timing = true;
    RaiseIfAllowed(_mouseDown);
}

void MouseInputReceiver::PointerEntered(int pointerId) {
    if (IsAccepted(pointerId))
        RaiseIfAllowed(_mouseEnter);
}

void MouseInputReceiver::PointerExited(int pointerId) {
    if (IsAccepted(pointerId))
        RaiseIfAllowed(_mouseExit);
}

void MouseInputReceiver::OnPointerDown(const engine::PointerEventData& eventData) {
    PointerDown(eventData.pointerId);
}

void MouseInputReceiver::OnPointerEnter(const engine::PointerEventData& eventData) {
    PointerEntered(eventData.pointerId);
}

void MouseInputReceiver::OnPointerExit(const engine::PointerEventData& eventData) {
    PointerExited(eventData.pointerId);
}

void MouseInputReceiver::RaiseIfAllowed(const MouseEvent& mouseEvent) {
    if (_userInteractionEnabled && mouseEvent.HasHandlers())
        mouseEvent.Raise(*this);
}
