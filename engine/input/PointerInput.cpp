/*
 * Turns queued raw pointer actions into calls on the handlers of the objects under each pointer.
 * Process takes the queue in order and Apply picks the step for each action; a down, move or up
 * first goes through MoveTo, which stores position, movement and hit object in the pointer's
 * record, then UpdateHover, which reads that hit, and only then Press, Drag or Release. The record
 * is the shared state of these steps, so their order matters. Pointers are held by shared_ptr, so
 * a step can finish on a record that has already left the map.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2DRaycaster.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/IPointerRaycaster.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace {

// The event system of the running Application. The Application owns it
// through the frame step it registered, so it goes with the Application and
// this weak record then reads as empty.
struct CurrentInput {
    std::weak_ptr<PointerInput> input;
    // Only compared by address, to tell whether the recorded input belongs to the Application
    // running now.
    const Application* application = nullptr;
};

CurrentInput& Current() {
    static CurrentInput current;
    return current;
}

// Every id other than the right and middle mouse ids counts as left, touches included.
PointerButton ButtonOf(int pointerId) {
    switch (pointerId) {
        case PointerInput::MOUSE_RIGHT_ID:
            return PointerButton::Right;
        case PointerInput::MOUSE_MIDDLE_ID:
            return PointerButton::Middle;
        default:
            return PointerButton::Left;
    }
}

// Mouse ids are negative and the first touch is 0, so neither is ever extra; ids from 1 up are.
bool IsExtraTouch(int pointerId) {
    return pointerId > PointerInput::FIRST_TOUCH_ID;
}

bool Contains(const std::vector<Ref<GameObject>>& objects, const GameObject* object) {
    return std::any_of(objects.begin(), objects.end(),
                       [object](const Ref<GameObject>& ref) { return ref.Get() == object; });
}

}  // namespace

struct PointerInput::Pointer {
    PointerEventData data;
    // The left mouse button and touches follow what they are over; the other
    // mouse buttons only press and drag.
    bool tracksHover = false;
    // Has had a position: the first one has no movement before it.
    bool positioned = false;
};

// An input that already exists is still returned while the Application quits, because the quitting
// test comes after the lookup and only stops a new one from being made.
PointerInput* PointerInput::Instance() {
    Application* application = Application::Current();
    if (!application)
        return nullptr;
    CurrentInput& current = Current();
    // Both tests are needed: the input must still be alive, and it must have been made for this
    // Application rather than an earlier one.
    if (auto existing = current.input.lock(); existing && current.application == application)
        return existing.get();
    if (application->IsQuitting())
        return nullptr;
    auto input = std::make_shared<PointerInput>();
    // The captured shared_ptr is what keeps the input alive once this function returns; the record
    // in Current() is weak and would not.
    application->AddFrameSystem(FrameStage::Pointer, [input] { input->Process(); });
    std::weak_ptr<PointerInput> weak = input;
    // The listener captures a weak handle so that it adds no second owner. Losing focus only
    // queues the cancel, so the handlers hear of it in the next Process.
    application->FocusChanged().Add([weak](bool focused) {
        if (auto alive = weak.lock(); alive && !focused)
            alive->CancelAll();
    });
    current = {input, application};
    return input.get();
}

PointerInput& PointerInput::Require() {
    PointerInput* input = Instance();
    if (!input)
        throw InvalidOperationException("No pointer input: no Application is running.");
    return *input;
}

// Goes through Instance, so even this query makes the event system if a running Application has
// none yet.
bool PointerInput::IsPrimaryDown() {
    const PointerInput* input = Instance();
    return input && input->PrimaryDown();
}

bool PointerInput::IsPrimaryDownThisFrame() {
    const PointerInput* input = Instance();
    return input && input->PrimaryDownThisFrame();
}

bool PointerInput::PrimaryDownThisFrame() const {
    // The first test keeps the initial -1, meaning no press yet, from ever counting as a frame.
    return _primaryDownFrame >= 0 && _primaryDownFrame == Time::FrameCount();
}

// The collider raycaster is held twice, in the list and in _colliders, so Colliders() stays valid
// after RemoveRaycaster has taken it out of the list.
PointerInput::PointerInput() : _colliders(std::make_shared<Collider2DRaycaster>()) {
    _raycasters.push_back(_colliders);
}

PointerInput::~PointerInput() = default;

void PointerInput::Queue(const PointerAction& action) {
    _queue.push_back(action);
}

void PointerInput::QueueDown(int pointerId, const Vector2& screen) {
    Queue({PointerActionKind::Down, pointerId, screen});
}

void PointerInput::QueueMove(int pointerId, const Vector2& screen) {
    Queue({PointerActionKind::Move, pointerId, screen});
}

void PointerInput::QueueUp(int pointerId, const Vector2& screen) {
    Queue({PointerActionKind::Up, pointerId, screen});
}

void PointerInput::QueueCancel(int pointerId) {
    Queue({PointerActionKind::Cancel, pointerId, {}});
}

void PointerInput::CancelAll() {
    Queue({PointerActionKind::CancelAll, 0, {}});
}

void PointerInput::Process() {
    // A handler that steps the event system again would deliver out of order.
    if (_isProcessing)
        return;
    _isProcessing = true;
    _processing.clear();
    // Swapping gives handlers an empty _queue to add to, so the batch being walked never grows or
    // reallocates under the loop. The two vectors also trade their storage back and forth instead
    // of allocating anew.
    std::swap(_processing, _queue);
    for (const PointerAction& action : _processing) {
        // Repeated before each action because a handler of the previous one may have turned
        // multi-touch off; the call after the loop covers the last action.
        CancelExtraTouches();
        Apply(action);
    }
    _processing.clear();
    CancelExtraTouches();
    RefreshHover();
    _isProcessing = false;
}

bool PointerInput::IsPressed(int pointerId) const {
    const PointerEventData* data = FindPointer(pointerId);
    return data && data->pressed;
}

// The result points into the record itself, so it is good only while the pointer exists; look it
// up again after a Process instead of keeping it.
const PointerEventData* PointerInput::FindPointer(int pointerId) const {
    auto pointer = Find(pointerId);
    return pointer ? &pointer->data : nullptr;
}

void PointerInput::SetDragThreshold(float pixels) {
    // With a threshold of 0, the first movement of a pressed pointer starts the drag.
    _dragThreshold = std::max(0.0f, pixels);
}

void PointerInput::SetScreenToWorld(std::function<Vector2(const Vector2&)> mapping) {
    _screenToWorld = std::move(mapping);
}

Vector2 PointerInput::ScreenToWorld(const Vector2& screen) const {
    // Starting from the screen position gives the identity when no mapping is set, and the same
    // fallback when the mapping throws.
    Vector2 world = screen;
    if (_screenToWorld)
        Guarded("Screen to world", [&] { world = _screenToWorld(screen); });
    return world;
}

void PointerInput::AddRaycaster(std::shared_ptr<IPointerRaycaster> raycaster) {
    InsertRaycaster(_raycasters.size(), std::move(raycaster));
}

void PointerInput::InsertRaycaster(std::size_t index,
                                   std::shared_ptr<IPointerRaycaster> raycaster) {
    if (!raycaster)
        throw ArgumentNullException("raycaster");
    index = std::min(index, _raycasters.size());
    _raycasters.insert(_raycasters.begin() + static_cast<std::ptrdiff_t>(index),
                       std::move(raycaster));
}

void PointerInput::RemoveRaycaster(const IPointerRaycaster* raycaster) {
    // Removes every entry for this raycaster, should it have been added more than once; an unknown
    // or null pointer removes nothing.
    std::erase_if(_raycasters, [raycaster](const auto& owned) { return owned.get() == raycaster; });
}

GameObject* PointerInput::RaycastAt(const Vector2& screen) const {
    return Raycast(screen, ScreenToWorld(screen));
}

GameObject* PointerInput::Raycast(const Vector2& screen, const Vector2& world) const {
    // By index and holding each one: a raycaster may add or remove raycasters.
    for (std::size_t i = 0; i < _raycasters.size(); ++i) {
        const std::shared_ptr<IPointerRaycaster> raycaster = _raycasters[i];
        // Stays null if the raycaster throws, so the next one in the list is asked.
        GameObject* hit = nullptr;
        Guarded("Pointer raycast", [&] { hit = raycaster->Raycast(screen, world); });
        if (hit)
            return hit;
    }
    return nullptr;
}

void PointerInput::Apply(const PointerAction& action) {
    if (action.kind != PointerActionKind::CancelAll && !_multiTouch &&
        IsExtraTouch(action.pointerId))
        return;
    switch (action.kind) {
        case PointerActionKind::Down:
            ApplyDown(action.pointerId, action.screenPosition);
            break;
        case PointerActionKind::Move:
            ApplyMove(action.pointerId, action.screenPosition);
            break;
        case PointerActionKind::Up:
            ApplyUp(action.pointerId, action.screenPosition);
            break;
        case PointerActionKind::Cancel:
            ApplyCancel(action.pointerId);
            break;
        case PointerActionKind::CancelAll: {
            // The ids are copied first because ApplyCancel erases from _pointers, which would
            // invalidate the iterator of a loop over the map.
            std::vector<int> ids;
            for (const auto& [id, pointer] : _pointers)
                ids.push_back(id);
            for (int id : ids)
                ApplyCancel(id);
            break;
        }
    }
}

void PointerInput::ApplyDown(int pointerId, const Vector2& screen) {
    std::shared_ptr<Pointer> pointer = Find(pointerId);
    if (!pointer)
        pointer = Create(pointerId);
    // A second down without an up in between: the up was lost, so the old
    // press ends without a click before the new one starts.
    if (pointer->data.pressed)
        Release(*pointer, false);
    // Comes after the old press has ended, so that release is still reported at the old position.
    // The record is then marked pressed before the hover update, so enter handlers already see the
    // button held, and for a touch they run before the down handlers.
    MoveTo(*pointer, screen);
    pointer->data.pressed = true;
    if (pointerId == MOUSE_LEFT_ID || pointerId == FIRST_TOUCH_ID)
        _primaryDownFrame = Time::FrameCount();
    UpdateHover(*pointer);
    Press(*pointer);
}

void PointerInput::ApplyMove(int pointerId, const Vector2& screen) {
    std::shared_ptr<Pointer> pointer = Find(pointerId);
    // Only the mouse exists before a press; a finger that never touched (or
    // was cancelled) is not followed.
    if (!pointer && pointerId == MOUSE_LEFT_ID)
        pointer = Create(pointerId);
    if (!pointer)
        return;
    MoveTo(*pointer, screen);
    UpdateHover(*pointer);
    // A report at an unchanged position sends no drag event.
    if (pointer->data.pressed && pointer->data.delta != Vector2::Zero())
        Drag(*pointer);
}

void PointerInput::ApplyUp(int pointerId, const Vector2& screen) {
    std::shared_ptr<Pointer> pointer = Find(pointerId);
    // An up without a press is ignored, such as one that arrives after a cancel has already ended
    // the press.
    if (!pointer || !pointer->data.pressed)
        return;
    MoveTo(*pointer, screen);
    UpdateHover(*pointer);
    Release(*pointer, true);
    // The hovering mouse stays; a lifted finger or another button is gone.
    if (pointerId != MOUSE_LEFT_ID) {
        // Without a current object UpdateHover sees an empty chain and sends exit to all that was
        // hovered. This must follow Release, which needs the current object to decide on the
        // click.
        pointer->data.currentObject.Reset();
        UpdateHover(*pointer);
        Forget(pointerId);
    }
}

// Unlike an up, this also forgets the left mouse pointer. The next mouse move creates it again,
// with no movement on that first report.
void PointerInput::ApplyCancel(int pointerId) {
    std::shared_ptr<Pointer> pointer = Find(pointerId);
    if (!pointer)
        return;
    if (pointer->data.pressed)
        Release(*pointer, false);
    pointer->data.currentObject.Reset();
    UpdateHover(*pointer);
    Forget(pointerId);
}

void PointerInput::CancelExtraTouches() {
    if (_multiTouch)
        return;
    std::vector<int> extra;
    for (const auto& [id, pointer] : _pointers) {
        if (IsExtraTouch(id))
            extra.push_back(id);
    }
    for (int id : extra)
        ApplyCancel(id);
}

void PointerInput::RefreshHover() {
    // Walk a list rather than the map, since handlers run in between; the
    // list is a member to spare an allocation each frame.
    _hovering.clear();
    for (const auto& [id, pointer] : _pointers) {
        if (pointer->tracksHover)
            _hovering.push_back(pointer);
    }
    for (const auto& pointer : _hovering) {
        PointerEventData& data = pointer->data;
        // Mapped again although the pointer is still, since the mapping may give another result
        // than when the position arrived.
        data.worldPosition = ScreenToWorld(data.position);
        data.currentObject = Raycast(data.position, data.worldPosition);
        data.delta = Vector2::Zero();
        UpdateHover(*pointer);
    }
    _hovering.clear();
}

std::shared_ptr<PointerInput::Pointer> PointerInput::Find(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second;
}

std::shared_ptr<PointerInput::Pointer> PointerInput::Create(int pointerId) {
    auto pointer = std::make_shared<Pointer>();
    pointer->data.pointerId = pointerId;
    pointer->data.button = ButtonOf(pointerId);
    // True for -1 and above: the left mouse button and the touches.
    pointer->tracksHover = pointerId >= MOUSE_LEFT_ID;
    if (auto it = _clickHistory.find(pointerId); it != _clickHistory.end()) {
        pointer->data.lastPress = it->second.lastPress;
        pointer->data.clickTime = it->second.clickTime;
        pointer->data.clickCount = it->second.clickCount;
    }
    _pointers[pointerId] = pointer;
    return pointer;
}

void PointerInput::Forget(int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    // Keep what counts repeated presses, so a second tap of a finger can be a
    // double press although the pointer was gone in between.
    const PointerEventData& data = it->second->data;
    // Copied before the erase, since `data` refers into the record that the map may be the last to
    // hold.
    _clickHistory[pointerId] = {data.lastPress, data.clickTime, data.clickCount};
    _pointers.erase(it);
}

void PointerInput::MoveTo(Pointer& pointer, const Vector2& screen) {
    PointerEventData& data = pointer.data;
    // Must be worked out before the position is overwritten: from (100, 50) to (104, 47) gives (4,
    // -3).
    data.delta = pointer.positioned ? screen - data.position : Vector2::Zero();
    pointer.positioned = true;
    data.position = screen;
    data.worldPosition = ScreenToWorld(screen);
    data.currentObject = Raycast(screen, data.worldPosition);
}

// Compares the chain under the pointer with the objects hovered before and tells only the
// difference. Moving from a button to a label in the same panel gives the chain label, panel; the
// panel stays, the button gets the exit and the label the enter.
void PointerInput::UpdateHover(Pointer& pointer) {
    if (!pointer.tracksHover)
        return;
    PointerEventData& data = pointer.data;
    GameObject* target = data.currentObject.Get();
    // Still over the same object, so nothing is sent. A null target goes on, so that whatever was
    // hovered is left.
    if (target && target == data.pointerEnter.Get())
        return;
    // The target and its ancestors, innermost first: what the pointer is over
    // now. Handlers may destroy any of them, so they are held as handles.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = target; object; object = object->Parent())
        chain.emplace_back(object);

    // Leave what the pointer is no longer over, innermost first.
    std::vector<Ref<GameObject>> staying;
    std::vector<Ref<GameObject>> leaving;
    for (const Ref<GameObject>& hovered : data.hovered) {
        if (!hovered)
            continue;
        (Contains(chain, hovered.Get()) ? staying : leaving).push_back(hovered);
    }
    // Set before the exit handlers run, so they see a list without the objects being left, while
    // pointerEnter still names the old object.
    data.hovered = staying;
    for (const Ref<GameObject>& object : leaving) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            object.Get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }

    // Enter the rest of the chain, innermost first, up to what is shared.
    data.pointerEnter = target ? chain.front() : Ref<GameObject>();
    // Rebuilt in chain order as the enter handlers run, so each sees its own object and those
    // inside it, but not yet the ancestors further out. Objects destroyed by an earlier handler
    // are skipped.
    data.hovered.clear();
    for (const Ref<GameObject>& object : chain) {
        if (!object)
            continue;
        data.hovered.push_back(object);
        if (Contains(staying, object.Get()))
            continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object.Get(), [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
}

void PointerInput::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* hit = data.currentObject.Get();
    GameObject* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    const float now = Time::UnscaledElapsedTime();
    // Each press is compared with the one before it, not with the first. Presses on one object at
    // 1.0, 1.2 and 1.45 seconds count 1, 2, 3; another at 1.8 is 0.35 later and starts again at 1.
    const bool repeated =
        pressed && pressed == data.lastPress.Get() && now - data.clickTime < MULTI_CLICK_INTERVAL;
    data.clickCount = repeated ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Stored even when null, so a press that finds no handler breaks a run of presses.
    data.lastPress = pressed;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);

    // Comes last so that the handler sees the complete press. If only a click handler was found
    // above, this delivers nothing, but the object still counts as pressed.
    ExecuteEvents::Execute<IPointerDownHandler>(
        pressed, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void PointerInput::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (!data.pointerDrag)
        return;
    if (!data.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, an offset of (6, 7) gives 85
        // against 100 and waits, while (6, 8) gives 100 and starts the drag.
        if ((data.position - data.pressPosition).SqrMagnitude() < _dragThreshold * _dragThreshold)
            return;
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.pointerDrag.Get(), [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    }
    // A drag taken by another object than the press ends the press there,
    // without a click.
    if (data.pointerPress.Raw() && !(data.pointerPress == data.pointerDrag)) {
        // The handle is copied because the field is cleared before the handler runs. With the
        // field empty, later moves skip this block and Release sends no second up. When one object
        // takes both press and drag, it stays pressed and can still be clicked.
        Ref<GameObject> pressed = data.pointerPress;
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                         [&](IDragHandler& handler) { handler.OnDrag(data); });
}

// Sends up, then click, then end drag. With allowClick false, as for a cancel or a lost up, only
// the click is left out, so handlers can still undo what they began.
void PointerInput::Release(Pointer& pointer, bool allowClick) {
    PointerEventData& data = pointer.data;
    data.pressed = false;
    const Ref<GameObject> pressed = data.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(
        pressed.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (allowClick && data.eligibleForClick && pressed) {
        // Looked up from the object under the pointer, so releasing over another child of the
        // pressed object still clicks it. If the pressed object takes only down events, the search
        // ends at a different object or at none, and no click is sent.
        GameObject* clicked =
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.currentObject.Get());
        if (clicked && clicked == pressed.Get()) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                clicked, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    // Set only once the threshold was passed, so an end is sent only after a begin.
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(
            data.pointerDrag.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    EndPress(data);
}

// Runs after the handlers, which may still read these fields. lastPress, clickTime and clickCount
// are left alone, since the next Press needs them to count repeats.
void PointerInput::EndPress(PointerEventData& data) {
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

}  // namespace engine
