#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/game/GameStateManager.h"

// A HUD element that follows one value of the game's state: it shows the current value
// when it starts tracking a state manager and whenever it is enabled, and redraws on
// every change whose sender asks for visuals.
//
// The state manager belongs to the game's director, which can be dropped before the HUD's
// scene unloads. The element therefore never unsubscribes on its own destruction: its
// handler holds only a weak handle on the element and does nothing once the element is
// gone, so neither order of teardown touches freed memory. A new TrackGameState
// unsubscribes from the previous manager, which must still live then (re-tracking happens
// while the game that owns it runs).
template <typename T>
class UIGameStateHudElement : public engine::Behaviour {
public:
    // Follows `gameStateManager` from now on; null stops following.
    void TrackGameState(GameStateManager* gameStateManager) {
        if (_stateManager)
            UnSubscribeFromGameStateEvent(*_stateManager, _subscription);
        _stateManager = gameStateManager;
        _subscription = 0;
        if (!_stateManager)
            return;
        engine::Ref<UIGameStateHudElement> self(this);
        _subscription =
            SubscribeToGameStateEvent(*_stateManager, [self](T newValue, bool updateVisuals) {
                if (UIGameStateHudElement* element = self.Get())
                    element->OnGameStateChanged(newValue, updateVisuals);
            });
        if (IsActiveAndEnabled())
            DisplayValue(GetCurrentGameStateValue(*_stateManager), true);
    }

    GameStateManager* StateManager() const { return _stateManager; }

    // Redraws only while shown and only when the change asks for visuals: cleared items
    // that fly to the HUD report theirs with `updateVisuals` false and lower the display
    // on arrival instead.
    void OnGameStateChanged(T newGameStateValue, bool updateVisuals) {
        RecordValue(newGameStateValue);
        if (IsActiveAndEnabled() && updateVisuals)
            DisplayValue(newGameStateValue, false);
    }

protected:
    void OnEnable() override {
        if (_stateManager)
            DisplayValue(GetCurrentGameStateValue(*_stateManager), true);
    }

    virtual engine::EventHandle SubscribeToGameStateEvent(
        GameStateManager& manager, GameStateChangedDelegate<T> stateChangedListener) = 0;
    virtual void UnSubscribeFromGameStateEvent(GameStateManager& manager,
                                               engine::EventHandle subscription) = 0;
    virtual T GetCurrentGameStateValue(const GameStateManager& manager) const = 0;
    virtual void DisplayValue(T newValue, bool switchImmediately) = 0;
    // Every change, shown or not, before DisplayValue: for elements that keep the state.
    virtual void RecordValue(const T& newValue) { (void)newValue; }

private:
    GameStateManager* _stateManager = nullptr;
    engine::EventHandle _subscription = 0;
};
