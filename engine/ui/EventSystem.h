#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class IPointerRaycaster;

// The UI's part of the pointer event system. It puts a raycaster for the UI
// in front of the pointer input's others, so a pointer over a UI graphic that
// is a raycast target goes to the UI (a full-screen popup blocker swallows
// every touch) and only pointers that hit no such graphic reach the 2D
// colliders. Of the canvases, the topmost graphic wins (see
// GraphicRaycaster). It also remembers the selected UI object (the text
// field being edited).
//
// One belongs to the running Application: Instance() makes it on first use
// (every enabled GraphicRaycaster asks for it); it goes with the Application.
class EventSystem {
public:
    static EventSystem* Instance();
    static EventSystem& Require();

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The topmost UI graphic's object under a screen point, or null.
    GameObject* RaycastUi(const Vector2& screen) const;
    // Whether the pointer is over a UI object now.
    bool IsPointerOverUi(int pointerId) const;

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* selected) { _selected.Reset(selected); }

    IPointerRaycaster& Raycaster() { return *_raycaster; }

private:
    std::shared_ptr<IPointerRaycaster> _raycaster;
    Ref<GameObject> _selected;
};

}  // namespace engine
