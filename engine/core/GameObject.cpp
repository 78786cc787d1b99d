/*
 * Builds scene objects, links them into a hierarchy, switches them on and off and tears them down.
 * A new object passes through Adopt, which gives it a parent or a place among the active scene's
 * roots before any activation callback runs. Activation, building and destruction each change one
 * input flag and leave it to RefreshActive to work out the resulting state, call the components
 * and walk down to the children. Ownership sits in the children and component lists, and because
 * callbacks may change those lists, the loops that run callbacks go by index and check again as
 * they go.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SlotList.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : Object(std::move(name)) {
    _transform = transform.get();
    _transform->_gameObject = this;
    // Compares the exact dynamic type, so a class derived from Transform gives false and component
    // searches then start at the transform itself.
    _plainTransform = typeid(*_transform) == typeid(Transform);
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

const Component& GameObject::PlainTransformSample() {
    static const Transform sample;
    return sample;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith<Transform>(std::move(name), parent);
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    if (parent) {
        GameObject* owner = parent->GetGameObject();
        raw->_parent = owner;
        raw->SetScene(owner->_scene);
        owner->AddChild(std::move(object));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->SetScene(scene);
        scene->AddRoot(std::move(object));
    }
    // Comes last because it can run component callbacks, which should find the parent, the scene
    // and the owning list already set.
    raw->RefreshActive();
    return raw;
}

void GameObject::SetName(std::string name) {
    Object::SetName(std::move(name));
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
}

// Raising the flag forces the object inactive whatever its other flags say; clearing it runs the
// held-back activation callbacks, provided the object is active itself and so is its parent.
void GameObject::SetBuilding(bool building) {
    _building = building;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // A root has no parent to ask, so being in a scene counts as an active parent; a root without
    // a scene stays inactive.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : _scene != nullptr;
    const bool active = _activeSelf && !_building && !_destroying && parentActive;
    if (active == _activeInHierarchy)
        return;
    // Stored before the callbacks run, so a nested call that works out the same state returns at
    // once and children read the new value from their parent.
    _activeInHierarchy = active;
    // A callback may destroy this object; stop walking once it is gone.
    std::shared_ptr<const Lifetime> alive = LifetimeToken();
    for (std::size_t i = 0; i < _components.size() && alive->alive; ++i) {
        Component* component = _components[i].get();
        if (!component->IsAlive())
            continue;
        if (active) {
            component->HandleActivated();
        } else {
            component->HandleDeactivated();
        }
        // The flag may have flipped again inside a callback.
        if (_activeInHierarchy != active)
            return;
    }
    // The token is tested before ChildCount because the count reads this object, which a callback
    // may have deleted.
    for (std::size_t i = 0; alive->alive && i < ChildCount(); ++i)
        ChildAt(i)->RefreshActive();
}

void GameObject::SetScene(Scene* scene) {
    // A whole subtree is always in one scene: when this object is already in
    // `scene`, so is everything below it.
    if (_scene == scene)
        return;
    _scene = scene;
    // An empty slot holds null and the loop below dereferences each slot, so the gaps have to go
    // first.
    CompactChildren();
    for (auto& child : _children)
        child->SetScene(scene);
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    // With 5 slots, 2 empty ones stay (4 is not above 5) but 3 trigger a squeeze (6 is). It runs
    // before the new slot number is taken, since squeezing changes the list's size.
    if (_vacantChildren * 2 > _children.size())
        SqueezeChildren();
    child->_childSlot = _children.size();
    _children.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::TakeChild(GameObject* child) {
    std::size_t slot = child->_childSlot;
    // The remembered slot counts only if it still holds this very child; otherwise the list is
    // compacted and searched, which also covers an object that is not a child here.
    if (slot >= _children.size() || _children[slot].get() != child) {
        CompactChildren();
        auto it = std::find_if(_children.begin(), _children.end(),
                               [child](const auto& owned) { return owned.get() == child; });
        if (it == _children.end())
            return nullptr;
        slot = static_cast<std::size_t>(it - _children.begin());
    }
    return TakeFromSlot(_children, slot, _vacantChildren);
}

void GameObject::SqueezeChildren() const {
    SqueezeVacantSlots(_children, &GameObject::_childSlot);
    _vacantChildren = 0;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (_destroying || !IsAlive()) {
        throw InvalidOperationException("Cannot add a component to '" + Name() +
                                        "': it is being destroyed.");
    }
    Component* raw = component.get();
    // The back pointer and the list entry are in place before the callbacks, so the component can
    // already reach its object and siblings from them.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    raw->HandleAttached();
    if (_activeInHierarchy)
        raw->HandleActivated();
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    // The transform stays first for as long as its object lives.
    if (component == _transform)
        return;
    auto it = std::find_if(_components.begin(), _components.end(),
                           [component](const auto& owned) { return owned.get() == component; });
    if (it == _components.end())
        return;
    component->HandleDestroying();
    component->Invalidate();
    // The callback may have changed the list; find it again before erasing.
    it = std::find_if(_components.begin(), _components.end(),
                      [component](const auto& owned) { return owned.get() == component; });
    if (it != _components.end())
        _components.erase(it);
}

void GameObject::DestroyNow() {
    if (_destroying || !IsAlive())
        return;
    MarkDestroyRequested();
    // Leave the hierarchy's active state first (OnDisable below this object),
    // then tell every component it goes, children first.
    _destroying = true;
    // With _destroying set, the active state works out as false whatever the other flags say. The
    // same flag makes a nested DestroyNow return early and Attach refuse new components.
    RefreshActive();
    for (std::size_t i = ChildCount(); i-- > 0;) {
        // A callback may have removed several children since the last step, so the index is
        // checked against the current count.
        if (i < ChildCount())
            ChildAt(i)->DestroyNow();
    }
    // Runs from the newest component to the oldest, which leaves the transform at index 0 until
    // last.
    for (std::size_t i = _components.size(); i-- > 0;) {
        if (i < _components.size() && _components[i]->IsAlive())
            _components[i]->HandleDestroying();
    }
    // A separate pass, so this function invalidates no component until the loop above has finished
    // its callbacks.
    for (auto& component : _components)
        component->Invalidate();
    Invalidate();

    std::unique_ptr<GameObject> self;
    if (_parent) {
        self = _parent->TakeChild(this);
    } else if (_scene) {
        self = _scene->TakeRoot(this);
    }
    // `self` (if found) deletes this object on leaving the scope.
}

}  // namespace engine
