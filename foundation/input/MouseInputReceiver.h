#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"

// Turns the engine's pointer notifications for the collider on its object into
// four events (press, double press, enter, exit) that carry the receiver. Second
// fingers are ignored unless `allowMultitouch` is set, and a double press is
// told from a single one by a timer of the receiver's own, so it works the same
// whatever the engine counts as a multi-click.
//
// The events start with no subscriber and are raised only when they have one
// and interaction is enabled. Every diz template carries one on its collider.
class MouseInputReceiver : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    using MouseEvent = engine::Event<MouseInputReceiver&>;

    // A press that does not complete a double press.
    MouseEvent& MouseDown() { return _mouseDown; }
    // A second press within maxDoubleClickInterval of the first.
    MouseEvent& MouseDoubleClick() { return _mouseDoubleClick; }
    MouseEvent& MouseEnter() { return _mouseEnter; }
    MouseEvent& MouseExit() { return _mouseExit; }

    bool UserInteractionEnabled() const { return _userInteractionEnabled; }
    void SetUserInteractionEnabled(bool enabled) { _userInteractionEnabled = enabled; }

    // The primary pointer button (or the first touch) is held.
    static bool IsLeftMouseButtonDown();

    // What the engine calls, by pointer id (touches 0, 1, ...; the mouse negative).
    void PointerDown(int pointerId);
    void PointerEntered(int pointerId);
    void PointerExited(int pointerId);

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerEnter(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;

    bool IsTiming() const { return timing; }
    float TimeSinceLastClick() const { return timeSinceLastClick; }

    // Longest time between two presses that still makes a double press; set on
    // the template.
    float maxDoubleClickInterval = 0.3f;
    // Accept pointers other than the first touch and the mouse.
    bool allowMultitouch = false;

protected:
    void Update() override;

private:
    bool IsAccepted(int pointerId) const { return allowMultitouch || pointerId <= 0; }
    void RaiseIfAllowed(const MouseEvent& mouseEvent);

    MouseEvent _mouseDown;
    MouseEvent _mouseDoubleClick;
    MouseEvent _mouseEnter;
    MouseEvent _mouseExit;
    bool _userInteractionEnabled = true;
    float timeSinceLastClick = 0.0f;
    bool timing = false;
};
