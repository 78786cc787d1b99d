#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with a lifecycle and per-frame callbacks.
//
// Awake runs once, inside AddComponent when the object is active (else when it
// first becomes active); OnEnable and OnDisable run inside the call that causes
// them; Start runs once before the first Update; Update and LateUpdate run every
// frame while the behaviour is enabled and its object active; OnDestroy runs
// when an awoken behaviour is destroyed.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine hosted by this behaviour: its first step runs inside
    // this call; it stops when the behaviour is destroyed or its object
    // deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Application;
    friend class GameObject;

    void HandleActivated() override;
    void HandleDeactivated() override;
    void HandleDestroying() override;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    // Enabled callbacks seen: between OnEnable and OnDisable.
    bool _live = false;
    bool _destroyed = false;
    std::size_t _registryIndex = static_cast<std::size_t>(-1);
};

}  // namespace engine
