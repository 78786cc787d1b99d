#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Shared by an object and every Ref to it; cleared when the object is destroyed,
// so a handle reads as missing from then on.
struct Lifetime {
    bool alive = true;
};

// The base of scene objects and components: a name, a run-time instance id and
// the lifetime token that weak handles watch.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const {
        if (_nameWriter)
            WriteDeferredName();
        return _name;
    }
    virtual void SetName(std::string name) {
        _nameWriter = nullptr;
        _name = std::move(name);
    }
    // Copies the name into the kept string's room: renaming an object again and
    // again (a pooled one, say) allocates only when a name outgrows every earlier one.
    void AssignName(std::string_view name) {
        _nameWriter = nullptr;
        _name.assign(name);
    }
    // A name made from a few numbers, written by `writer` only when it is next
    // read. For objects renamed far more often than anyone reads their name (a
    // board item renamed after every cell it falls through): until a read, a
    // rename costs a few stores. A later SetName or AssignName wins over it.
    using NameValues = std::array<std::int32_t, 3>;
    using NameWriter = void (*)(const NameValues& values, std::string& name);
    void DeferName(NameWriter writer, const NameValues& values) {
        _nameWriter = writer;
        _nameValues = values;
    }
    int GetInstanceID() const { return _instanceId; }

    // Live until destroyed (a deferred Destroy takes effect at the end of the frame).
    bool IsAlive() const { return _lifetime->alive; }
    // True once Destroy was asked for, also before it takes effect.
    bool IsDestroyRequested() const { return _destroyRequested; }
    const std::shared_ptr<const Lifetime>& LifetimeToken() const { return _lifetimeView; }

    // Destroys a scene object (with its children) or a component at the end of
    // the current frame, or after `delay` scaled seconds.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once. Prefer Destroy inside frame callbacks.
    static void DestroyImmediate(Object* object);
    // Moves a root scene object (or the root of the given one) to the scene that
    // outlives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // The first live component of type T on an active object in any loaded scene.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    // Marks the object dead for every handle; called by the owners when it goes.
    void Invalidate() { _lifetime->alive = false; }
    void MarkDestroyRequested() { _destroyRequested = true; }

    friend class Application;
    friend class GameObject;

private:
    void WriteDeferredName() const;

    // Written on the first read after DeferName.
    mutable std::string _name;
    mutable NameWriter _nameWriter = nullptr;
    NameValues _nameValues{};
    int _instanceId;
    bool _destroyRequested = false;
    std::shared_ptr<Lifetime> _lifetime;
    std::shared_ptr<const Lifetime> _lifetimeView;
};

// Every component of every loaded scene, in scene and hierarchy order.
void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Component*)>& visit);

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachLoadedComponent(includeInactive, [&](Component* component) {
        found = dynamic_cast<T*>(component);
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    ForEachLoadedComponent(includeInactive, [&](Component* component) {
        if (auto* typed = dynamic_cast<T*>(component))
            found.push_back(typed);
        return true;
    });
    return found;
}

}  // namespace engine
