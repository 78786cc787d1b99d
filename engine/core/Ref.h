#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object or component. It reads as missing once the
// object is destroyed, so "is it still there" is always one test. Holding a Ref
// never keeps an object alive.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(static_cast<T*>(other.Get()));
    }

    void Reset(T* object = nullptr) {
        _object = object;
        _lifetime = object ? static_cast<const Object*>(object)->LifetimeToken() : nullptr;
    }

    // The object, or null when it was never set or has been destroyed.
    T* Get() const { return _lifetime && _lifetime->alive ? _object : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    // Dereferencing a missing object is a programming error.
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }

    // Handles compare by the object they were set to, alive or not.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(_object) == static_cast<const void*>(other.Raw());
    }
    bool operator==(const T* object) const { return _object == object; }
    // The pointer it was set to, even if destroyed: for identity only, never to use.
    const T* Raw() const { return _object; }

private:
    T* Require() const {
        T* object = Get();
        if (!object)
            throw NullReferenceException(
                "The object of type '" + std::string(typeid(T).name()) +
                "' has been destroyed but you are still trying to access it.");
        return object;
    }

    T* _object = nullptr;
    std::shared_ptr<const Lifetime> _lifetime;
};

}  // namespace engine
