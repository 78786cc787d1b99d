#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "flow/scenes/ApplicationDelegate.h"
#include "flow/scenes/NavigationManager.h"

// The root component of a content scene (T is the concrete root). When it
// wakes it makes sure the process-wide ApplicationDelegate and
// NavigationManager exist and offers itself as the scene's Instance; a second
// root of the same kind removes its own component and the first stays.
template <typename T>
class BaseSceneDelegate : public engine::Behaviour {
public:
    // The live root of this kind; null between the unloading of its scene and
    // the waking of the next.
    static T* Instance() { return _instance.Get(); }

protected:
    static ApplicationDelegate* GetApplicationDelegate() { return _applicationDelegate.Get(); }
    static NavigationManager* GetNavigationManager() { return _navigationManager.Get(); }

    // Derived wake handlers call this first and stop when it returns false.
    void Awake() override { _isInstance = Claim(); }
    void OnDestroy() override {
        if (_isInstance && _instance.Get() == static_cast<T*>(this))
            _instance = nullptr;
    }
    bool IsInstance() const { return _isInstance; }

private:
    bool Claim() {
        _applicationDelegate = ApplicationDelegate::Instance();
        _navigationManager = NavigationManager::Instance();
        if (_instance.IsAlive() && _instance.Get() != static_cast<T*>(this)) {
            engine::Object::Destroy(this);
            return false;
        }
        _instance = static_cast<T*>(this);
        return true;
    }

    static inline engine::Ref<ApplicationDelegate> _applicationDelegate;
    static inline engine::Ref<NavigationManager> _navigationManager;
    static inline engine::Ref<T> _instance;
    bool _isInstance = false;
};
