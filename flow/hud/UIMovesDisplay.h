#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "flow/hud/UIGameStateHudElement.h"

namespace engine {
class Text;
}

// The moves left, with the low-moves alert: at five moves or fewer the count flashes to
// the alert colour and eases back, once every 1.2 s, until the moves rise above five
// again. The alert's sound plays once when an alert starts, not on every move.
class UIMovesDisplay : public UIGameStateHudElement<int> {
public:
    // At this many moves or fewer the alert runs.
    static constexpr int ALERT_COLOR_THRESHOLD = 5;
    // Seconds of one flash.
    static constexpr float TIME_PER_ALERT = 1.2f;

    void SetMovesCountdownText(engine::Text* text);
    engine::Text* MovesCountdownText() const { return _movesCountdownText.Get(); }
    void SetColors(const engine::Color& startColor, const engine::Color& alertColor);
    const engine::Color& StartColor() const { return _startColor; }
    const engine::Color& AlertColor() const { return _alertColor; }

    bool ShowsMovesAlert() const { return _showMovesAlert; }
    bool IsAlertRunning() const {
        return _currentMovesAlert.IsValid() && !_currentMovesAlert.IsDone();
    }

protected:
    void SubscribeToGameStateEvent(GameStateManager& manager,
                                   GameStateChangedDelegate<int> listener) override;
    int GetCurrentGameStateValue(const GameStateManager& manager) const override;
    void DisplayValue(int newValue, bool switchImmediately) override;
    void OnDisable() override;

private:
    engine::Routine ShowMovesAlert();
    void SetTextColor(const engine::Color& color);

    engine::Ref<engine::Text> _movesCountdownText;
    engine::Color _startColor = engine::Color::White();
    engine::Color _alertColor = engine::Color::Red();
    bool _showMovesAlert = false;
    engine::RoutineHandle _currentMovesAlert;
};
