/*
 * Translates SDL mouse and finger events into pointer actions with screen positions.
 * HandleSdlEvent dispatches on the event type; each handler drops what it must ignore, updates the
 * held buttons and fingers in the shared State, converts the position and passes the action to
 * Emit. The State is updated before Emit, so an output callback already sees the new finger count.
 * State sits behind a shared_ptr because the focus callback, which can outlive this object, clears
 * it through a weak handle.
 */
#include "engine/input/SdlPointerInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// SDL's numbering of buttons to pointer ids; 0 for buttons without a pointer.
int MousePointerId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerInput::MOUSE_LEFT_ID;
        case SDL_BUTTON_RIGHT:
            return PointerInput::MOUSE_RIGHT_ID;
        case SDL_BUTTON_MIDDLE:
            return PointerInput::MOUSE_MIDDLE_ID;
        default:
            return 0;
    }
}

// Flips y against the screen height: on a screen 600 high, y = 0 gives 600 and y = 599 gives 1.
Vector2 MouseToScreen(Sint32 x, Sint32 y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

// Scales the 0 to 1 fractions after flipping y: on a screen 600 high, y = 0.25 gives 0.75 * 600 =
// 450.
Vector2 FingerToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::Width()),
            (1.0f - y) * static_cast<float>(Screen::Height())};
}

}  // namespace

SdlPointerInput::SdlPointerInput(Output output) : _output(std::move(output)) {
    WatchFocus();
}

// Releases the sink's strong reference to State, after which the focus callback's lock() fails and
// it does nothing.
SdlPointerInput::~SdlPointerInput() = default;

void SdlPointerInput::HandleSdlEvent(const SDL_Event& event) {
    // Repeated for each event because no Application may have existed at construction, or another
    // may be current now; when nothing changed it returns early.
    WatchFocus();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            OnMouseButton(event, true);
            break;
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(event, false);
            break;
        case SDL_MOUSEMOTION:
            OnMouseMotion(event);
            break;
        case SDL_FINGERDOWN:
            OnFingerDown(event);
            break;
        case SDL_FINGERUP:
            OnFingerUp(event);
            break;
        case SDL_FINGERMOTION:
            OnFingerMotion(event);
            break;
        default:
            break;
    }
}

// Overwrites the contents and keeps the same State object, so the weak handle held by the focus
// callback stays valid.
void SdlPointerInput::Reset() {
    *_state = State{};
}

std::size_t SdlPointerInput::FingerCount() const {
    return _state->fingers.size();
}

void SdlPointerInput::OnMouseButton(const SDL_Event& event, bool down) {
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID)
        return;
    const int pointerId = MousePointerId(button.button);
    // 0 can mean "no pointer" here because the mouse ids are negative, although fingers use it as
    // a real id.
    if (pointerId == 0)
        return;
    // Only right and middle need a held flag, since OnMouseMotion moves the left pointer whether
    // or not its button is down.
    if (pointerId == PointerInput::MOUSE_RIGHT_ID)
        _state->rightHeld = down;
    if (pointerId == PointerInput::MOUSE_MIDDLE_ID)
        _state->middleHeld = down;
    const Vector2 screen = MouseToScreen(button.x, button.y);
    Emit(down ? PointerActionKind::Down : PointerActionKind::Up, pointerId, screen.x, screen.y);
}

void SdlPointerInput::OnMouseMotion(const SDL_Event& event) {
    const SDL_MouseMotionEvent& motion = event.motion;
    if (motion.which == SDL_TOUCH_MOUSEID)
        return;
    const Vector2 screen = MouseToScreen(motion.x, motion.y);
    Emit(PointerActionKind::Move, PointerInput::MOUSE_LEFT_ID, screen.x, screen.y);
    if (_state->rightHeld)
        Emit(PointerActionKind::Move, PointerInput::MOUSE_RIGHT_ID, screen.x, screen.y);
    if (_state->middleHeld)
        Emit(PointerActionKind::Move, PointerInput::MOUSE_MIDDLE_ID, screen.x, screen.y);
}

void SdlPointerInput::OnFingerDown(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    // A finger already down touches again only when its lift was lost; it
    // keeps its id, and the event system ends the old press first.
    const Finger* known = FindFinger(finger.touchId, finger.fingerId);
    int pointerId = known ? known->pointerId : LowestFreeId();
    if (!known)
        _state->fingers.push_back({finger.touchId, finger.fingerId, pointerId});
    // The id was copied into pointerId above because push_back may reallocate the vector that
    // known points into.
    const Vector2 screen = FingerToScreen(finger.x, finger.y);
    Emit(PointerActionKind::Down, pointerId, screen.x, screen.y);
}

void SdlPointerInput::OnFingerUp(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Finger* known = FindFinger(finger.touchId, finger.fingerId);
    // Unknown fingers are skipped: those SDL derives from the mouse, which OnFingerDown never
    // stored, and those forgotten by Reset or a focus loss.
    if (!known)
        return;
    // Copied before the erase, which invalidates known. Ids are unique among held fingers, so the
    // erase removes exactly this one.
    const int pointerId = known->pointerId;
    std::erase_if(_state->fingers, [&](const Finger& held) { return held.pointerId == pointerId; });
    const Vector2 screen = FingerToScreen(finger.x, finger.y);
    Emit(PointerActionKind::Up, pointerId, screen.x, screen.y);
}

void SdlPointerInput::OnFingerMotion(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Finger* known = FindFinger(finger.touchId, finger.fingerId);
    if (!known)
        return;
    const Vector2 screen = FingerToScreen(finger.x, finger.y);
    Emit(PointerActionKind::Move, known->pointerId, screen.x, screen.y);
}

// Matches on both ids, so equal finger ids on two touch devices stay separate. The result points
// into the vector and is valid only until the fingers change; null means not held.
const SdlPointerInput::Finger* SdlPointerInput::FindFinger(std::int64_t touchId,
                                                           std::int64_t fingerId) const {
    for (const Finger& finger : _state->fingers) {
        if (finger.touchId == touchId && finger.fingerId == fingerId)
            return &finger;
    }
    return nullptr;
}

// Counts up from the first touch id until no held finger has the id: with 0 and 2 held, it returns
// 1.
int SdlPointerInput::LowestFreeId() const {
    int id = PointerInput::FIRST_TOUCH_ID;
    while (std::any_of(_state->fingers.begin(), _state->fingers.end(),
                       [id](const Finger& finger) { return finger.pointerId == id; }))
        ++id;
    return id;
}

void SdlPointerInput::Emit(PointerActionKind kind, int pointerId, float x, float y) {
    const PointerAction action{kind, pointerId, {x, y}};
    // A set output takes precedence over the PointerInput instance. With neither, the action is
    // dropped, though the held state has already changed.
    if (_output) {
        _output(action);
    } else if (PointerInput* input = PointerInput::Instance()) {
        input->Queue(action);
    }
}

void SdlPointerInput::WatchFocus() {
    Application* application = Application::Current();
    // Comparing with the last watched application keeps repeated calls from subscribing twice to
    // the same one.
    if (!application || application == _watchedApplication)
        return;
    _watchedApplication = application;
    // The subscription lives as long as the application's event; the weak
    // handle makes it harmless once this sink is gone.
    std::weak_ptr<State> state = _state;
    application->FocusChanged().Add([state](bool focused) {
        if (auto alive = state.lock(); alive && !focused)
            *alive = State{};
    });
}

}  // namespace engine
