#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerAction.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2DRaycaster;
class GameObject;
class IPointerRaycaster;

// The event system of the pointers. Backends queue raw actions (down, move, up
// with a pointer id and a screen position); once a frame, in the pointer step,
// they are taken in order: each position is mapped into the world, the
// raycasters find the topmost object under it, and the handlers of that object
// are told.
//
// - Raycasters are asked in order and the first hit claims the pointer; the
//   2D colliders are the one raycaster to begin with, and the UI puts its own
//   before them.
// - Down goes to the first object from the hit one up its parents that takes
//   down events; that object (or, without one, the first that takes clicks) is
//   the pressed object. Up goes to the pressed object wherever the pointer is
//   then, and a click follows when the release is over the same object.
//   Presses on the same object within MULTI_CLICK_INTERVAL of each other count
//   up `clickCount` (double presses), also across separate touches of one id.
// - Enter and exit follow the object under each pointer, whether or not a
//   button is held: leaving an object tells it and each of its ancestors the
//   pointer is not over any more; entering tells the new object and its
//   ancestors up to the one both share. Objects moving under a still pointer
//   count too: the pointers are tested again at the end of each step.
// - A drag starts once a pressed pointer has moved DragThreshold pixels, and is
//   delivered to the first object up from the hit one that takes drag events.
// - The mouse is one pointer per button (-1 left, -2 right, -3 middle); the
//   left one also hovers while no button is held. A touch exists from touch to
//   lift; lifting one ends its hover.
// - With multi-touch off only the first touch (id 0) and the mouse pass; other
//   touches already down are cancelled.
// - Losing the application's focus cancels every pointer: nothing is left
//   held when the release happens elsewhere.
//
// One instance belongs to the running Application: Instance() makes it on first
// use and plugs it into the pointer step of the frame; it goes with the
// Application.
class PointerInput {
public:
    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;
    static constexpr int FIRST_TOUCH_ID = 0;
    static constexpr float MULTI_CLICK_INTERVAL = 0.3f;
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

    // The running Application's event system, made on first use; null without
    // a running Application, or while it quits and none was made.
    static PointerInput* Instance();
    // As Instance, but throws InvalidOperationException when there is none.
    static PointerInput& Require();
    // The left mouse button or the first touch is held (false with no
    // Application).
    static bool IsPrimaryDown();
    // The left mouse button or the first touch went down in the current frame's
    // pointer step (false with no Application). A press and release within one
    // frame still counts, which polling IsPrimaryDown would miss.
    static bool IsPrimaryDownThisFrame();

    // An event system on its own, stepped by whoever owns it.
    PointerInput();
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // Raw actions wait for the next Process. Actions queued while processing
    // (by a handler) wait for the one after.
    void Queue(const PointerAction& action);
    void QueueDown(int pointerId, const Vector2& screen);
    void QueueMove(int pointerId, const Vector2& screen);
    void QueueUp(int pointerId, const Vector2& screen);
    void QueueCancel(int pointerId);
    // Cancels every pointer that exists when the queue reaches this point.
    void CancelAll();
    // Takes the queued actions and delivers their events (the frame's pointer
    // step calls it).
    void Process();

    bool PrimaryDown() const { return IsPressed(MOUSE_LEFT_ID) || IsPressed(FIRST_TOUCH_ID); }
    bool PrimaryDownThisFrame() const;
    bool IsPressed(int pointerId) const;
    // The record of a live pointer, or null.
    const PointerEventData* FindPointer(int pointerId) const;
    std::size_t PointerCount() const { return _pointers.size(); }

    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    float DragThreshold() const { return _dragThreshold; }
    // Pixels; negative values count as 0.
    void SetDragThreshold(float pixels);

    // How screen positions map into the world (the camera's mapping); empty
    // means the identity.
    void SetScreenToWorld(std::function<Vector2(const Vector2&)> mapping);
    Vector2 ScreenToWorld(const Vector2& screen) const;

    // The raycasters, front first.
    void AddRaycaster(std::shared_ptr<IPointerRaycaster> raycaster);
    // Puts a raycaster at `index` (0 is the front); an index past the end
    // appends.
    void InsertRaycaster(std::size_t index, std::shared_ptr<IPointerRaycaster> raycaster);
    void RemoveRaycaster(const IPointerRaycaster* raycaster);
    std::size_t RaycasterCount() const { return _raycasters.size(); }
    Collider2DRaycaster& Colliders() { return *_colliders; }
    // The object a pointer at this screen position would hit now, or null.
    GameObject* RaycastAt(const Vector2& screen) const;

private:
    struct Pointer;
    struct ClickHistory {
        Ref<GameObject> lastPress;
        float clickTime = 0.0f;
        int clickCount = 0;
    };

    GameObject* Raycast(const Vector2& screen, const Vector2& world) const;
    void Apply(const PointerAction& action);
    void ApplyDown(int pointerId, const Vector2& screen);
    void ApplyMove(int pointerId, const Vector2& screen);
    void ApplyUp(int pointerId, const Vector2& screen);
    void ApplyCancel(int pointerId);
    void CancelExtraTouches();
    void RefreshHover();

    std::shared_ptr<Pointer> Find(int pointerId) const;
    std::shared_ptr<Pointer> Create(int pointerId);
    void Forget(int pointerId);
    void MoveTo(Pointer& pointer, const Vector2& screen);
    void UpdateHover(Pointer& pointer);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, bool allowClick);
    void EndPress(PointerEventData& data);

    std::map<int, std::shared_ptr<Pointer>> _pointers;
    std::map<int, ClickHistory> _clickHistory;
    std::vector<std::shared_ptr<Pointer>> _hovering;
    std::vector<PointerAction> _queue;
    std::vector<PointerAction> _processing;
    std::vector<std::shared_ptr<IPointerRaycaster>> _raycasters;
    std::shared_ptr<Collider2DRaycaster> _colliders;
    std::function<Vector2(const Vector2&)> _screenToWorld;
    float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
    bool _multiTouch = true;
    bool _isProcessing = false;
    // The frame (Time::FrameCount) of the last primary press; none yet.
    long long _primaryDownFrame = -1;
};

}  // namespace engine
