#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/game/GameStateManager.h"

// A HUD element that follows one value of the game's state: it shows the current value
// when it starts tracking a state manager and whenever it is enabled, and redraws on
// every change whose sender asks for visuals.
//
// The state manager belongs to the game's director, which can drop it (a new game state,
// the director's end) before or after the HUD goes, so the element never reaches back into
// a manager to unsubscribe: its handler holds a weak handle on the element and the manager
// tracking it was made for, and does nothing once the element is gone or has tracked
// again since (a new manager may even sit where a freed one was).
// Neither order of teardown, nor re-tracking after a manager was replaced, touches freed
// memory; a handler left in a live manager costs one check per change.
template <typename T>
class UIGameStateHudElement : public engine::Behaviour {
public:
    // Follows `gameStateManager` from now on; null stops following.
    void TrackGameState(GameStateManager* gameStateManager) {
        _stateManager = gameStateManager;
        const unsigned tracking = ++_tracking;
        if (!_stateManager)
            return;
        engine::Ref<UIGameStateHudElement> self(this);
        SubscribeToGameStateEvent(*_stateManager, [self, tracking](T newValue, bool updateVisuals) {
            UIGameStateHudElement* element = self.Get();
            if (element && element->_tracking == tracking)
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

    virtual void SubscribeToGameStateEvent(GameStateManager& manager,
                                           GameStateChangedDelegate<T> stateChangedListener) = 0;
    virtual T GetCurrentGameStateValue(const GameStateManager& manager) const = 0;
    virtual void DisplayValue(T newValue, bool switchImmediately) = 0;
    // Every change, shown or not, before DisplayValue: for elements that keep the state.
    virtual void RecordValue(const T& newValue) { (void)newValue; }

private:
    GameStateManager* _stateManager = nullptr;
    // Counts the calls of TrackGameState; only the latest one's handler acts.
    unsigned _tracking = 0;
};
