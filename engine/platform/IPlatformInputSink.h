#pragma once

union SDL_Event;

namespace engine {

// Receives the platform's pointer and key events, once per event, during the
// frame's event step (FrameStage::PollEvents), before the pointer step.
//
// Forwarded: mouse motion, buttons and wheel; finger down, up and motion; key
// down and up; text input. While a window is shown SDL has already mapped
// mouse positions into frame pixels (origin top-left, y down) and finger
// positions into fractions of the frame (0..1, y down); the engine's screen
// point is (x, Screen::Height() - y) for the mouse and
// (x * Screen::Width(), (1 - y) * Screen::Height()) for a finger.
class IPlatformInputSink {
public:
    virtual ~IPlatformInputSink() = default;
    virtual void HandleSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
