#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A scene object: a name, an active flag, a layer, a transform and components.
// Its scene (for a root) or its parent owns it; it owns its components and its
// children.
class GameObject final : public Object {
public:
    // Makes an object under `parent`, or at the root of the active scene (the
    // scene being built while a scene loads).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a transform of a derived kind (a UI rectangle).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    void SetName(std::string name) override;

    Transform* GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const {
        CompactChildren();
        return _children.size();
    }
    GameObject* ChildAt(std::size_t index) const {
        CompactChildren();
        return _children.at(index).get();
    }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    // Adds a component. Awake (and OnEnable) run inside this call when the
    // object is active in the hierarchy.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(std::size_t index) const { return _components.at(index).get(); }

private:
    friend class Transform;
    friend class Scene;
    friend class Object;
    friend class Application;
    friend void ForEachLoadedComponent(bool, const std::function<bool(Component*)>&);

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    Component* Attach(std::unique_ptr<Component> component);

    // Re-derives the hierarchy flag and runs activation callbacks on changes.
    void RefreshActive();
    void SetScene(Scene* scene);
    void DestroyNow();
    void RemoveComponent(Component* component);
    // Puts the object on hold while a template builds it (no Awake yet).
    void SetBuilding(bool building);

    // The children's list: a child that leaves empties its slot, found from the
    // slot it keeps, instead of being searched for and erased (a board layer
    // holds a hundred children, and every recycled item leaves one). The empty
    // slots are squeezed out before the list is read and whenever they make up
    // more than half of it, so every reader sees the children in order.
    void AddChild(std::unique_ptr<GameObject> child);
    // Null when `child` is not a child of this object.
    std::unique_ptr<GameObject> TakeChild(GameObject* child);
    void CompactChildren() const {
        if (_vacantChildren > 0)
            SqueezeChildren();
    }
    void SqueezeChildren() const;

    // The transform is always the first component and can never be removed.
    // When it is a plain Transform, a search for a type a plain Transform is
    // not skips it, so its failing cast (the costliest kind) is not paid.
    template <typename T>
    std::size_t FirstCandidateFor() const;
    static const Component& PlainTransformSample();

    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _building = false;
    bool _destroying = false;
    int _layer = 0;
    std::string _tag = "Untagged";
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    // The object's slot in its scene's root list while it is a root.
    std::size_t _rootSlot = 0;
    // The object's slot in its parent's children while it has a parent.
    std::size_t _childSlot = 0;
    // The transform is exactly a Transform, no derived kind.
    bool _plainTransform = false;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<std::unique_ptr<GameObject>> _children;
    mutable std::size_t _vacantChildren = 0;

    friend class Resources;
};

template <typename TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    auto transform = std::make_unique<TTransform>();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), std::move(transform)));
    return Adopt(std::move(object), parent);
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <typename T>
std::size_t GameObject::FirstCandidateFor() const {
    // Whether a plain transform is a T, asked once per T of a sample.
    static const bool plainTransformIsT =
        dynamic_cast<const T*>(&PlainTransformSample()) != nullptr;
    return _plainTransform && !plainTransformIsT ? 1 : 0;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (std::size_t i = FirstCandidateFor<T>(); i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (component->IsAlive() && !component->IsDestroyRequested()) {
            if (auto* typed = dynamic_cast<T*>(component))
                return typed;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (std::size_t i = FirstCandidateFor<T>(); i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (!component->IsAlive() || component->IsDestroyRequested())
            continue;
        if (auto* typed = dynamic_cast<T*>(component))
            out.push_back(typed);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    CompactChildren();
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy)
        return;
    GetComponents<T>(out);
    CompactChildren();
    for (const auto& child : _children)
        child->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->_parent) {
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
