#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/PointerAction.h"
#include "engine/platform/IPlatformInputSink.h"

namespace engine {

class Application;

// Turns SDL's mouse and finger events into raw pointer actions.
//
// - Mouse buttons are pointers -1 (left), -2 (right) and -3 (middle); other
//   buttons are ignored. Motion moves the left pointer always (it hovers) and
//   the others while they are held.
// - Fingers are pointers 0, 1, 2, ... in order of arrival; a lifted finger's id
//   goes back to the pool and the next finger takes the lowest free id.
// - The mouse events SDL makes up from touches, and the touches it makes up
//   from the mouse, are dropped: each device reports once.
// - Positions become screen pixels (origin bottom-left, y up): SDL gives the
//   mouse in frame pixels with y down and fingers as fractions of the frame.
// - When the application loses focus, held buttons and fingers are forgotten
//   (the event system cancels their pointers), so their ids are free again.
class SdlPointerInput final : public IPlatformInputSink {
public:
    using Output = std::function<void(const PointerAction&)>;

    // Actions go to `output`; without one, to the running Application's
    // PointerInput.
    explicit SdlPointerInput(Output output = {});
    ~SdlPointerInput() override;

    void HandleSdlEvent(const SDL_Event& event) override;

    // Forgets every held button and finger without reporting them.
    void Reset();
    std::size_t FingerCount() const;

private:
    struct Finger {
        std::int64_t touchId;
        std::int64_t fingerId;
        int pointerId;
    };
    struct State {
        std::vector<Finger> fingers;
        bool rightHeld = false;
        bool middleHeld = false;
    };

    void OnMouseButton(const SDL_Event& event, bool down);
    void OnMouseMotion(const SDL_Event& event);
    void OnFingerDown(const SDL_Event& event);
    void OnFingerUp(const SDL_Event& event);
    void OnFingerMotion(const SDL_Event& event);
    const Finger* FindFinger(std::int64_t touchId, std::int64_t fingerId) const;
    int LowestFreeId() const;
    void Emit(PointerActionKind kind, int pointerId, float x, float y);
    void WatchFocus();

    Output _output;
    std::shared_ptr<State> _state = std::make_shared<State>();
    const Application* _watchedApplication = nullptr;
};

}  // namespace engine
