/*
 * Turns activation, enabling and destruction into lifecycle callbacks, using flags to keep them
 * paired and in order. The owning object calls the Handle methods, while the Application's frame
 * loop calls the Run methods for Start and the updates. Each flag is set before its callback runs,
 * so a callback that re-enters this code sees the new state.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Behaviour::Behaviour() {
    if (Application* app = Application::Current())
        app->RegisterBehaviour(this);
}

Behaviour::~Behaviour() {
    // With no Application current there is no registry or scheduler left to leave.
    if (Application* app = Application::Current()) {
        app->UnregisterBehaviour(this);
        app->Routines().StopAll(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Awake only the flag is kept; HandleActivated reads it later.
    if (!_awoken || _destroyed)
        return;
    if (enabled && GetGameObject() && GetGameObject()->ActiveInHierarchy()) {
        RunEnable();
    } else if (!enabled) {
        RunDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's state counts here: a disabled behaviour on an active object can still
    // start routines.
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy() || _destroyed) {
        Log::Error("Coroutine couldn't be started because the game object '" + Name() +
                   "' is inactive!");
        return RoutineHandle();
    }
    return Application::Require().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (Application* app = Application::Current())
        app->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (Application* app = Application::Current())
        app->Routines().StopAll(this);
}

void Behaviour::HandleActivated() {
    if (_destroyed)
        return;
    if (!_awoken)
        RunAwake();
    // Tested afresh, since Awake may have disabled or destroyed this behaviour or deactivated its
    // object.
    if (_enabled && !_destroyed && GetGameObject()->ActiveInHierarchy())
        RunEnable();
}

void Behaviour::HandleDeactivated() {
    // A scene object going inactive stops the routines it hosts; disabling
    // only the behaviour does not.
    StopAllRoutines();
    RunDisable();
}

void Behaviour::HandleDestroying() {
    if (_destroyed)
        return;
    RunDisable();
    // Comes after OnDisable so that routines started there are stopped as well.
    StopAllRoutines();
    _destroyed = true;
    // A behaviour that never awoke gets no OnDestroy.
    if (_awoken)
        Guarded("OnDestroy", [this] { OnDestroy(); });
}

void Behaviour::RunAwake() {
    _awoken = true;
    Guarded("Awake", [this] { Awake(); });
}

void Behaviour::RunEnable() {
    // Makes OnEnable run once per live period, even if SetEnabled and HandleActivated both lead
    // here.
    if (_live)
        return;
    _live = true;
    Guarded("OnEnable", [this] { OnEnable(); });
}

void Behaviour::RunDisable() {
    if (!_live)
        return;
    _live = false;
    Guarded("OnDisable", [this] { OnDisable(); });
}

void Behaviour::RunStart() {
    // RunStarts skips started behaviours and RunUpdates requires them, so this flag moves a
    // behaviour from one pass to the other.
    _started = true;
    Guarded("Start", [this] { Start(); });
}

void Behaviour::RunUpdate() {
    Guarded("Update", [this] { Update(); });
}

void Behaviour::RunLateUpdate() {
    Guarded("LateUpdate", [this] { LateUpdate(); });
}

}  // namespace engine
