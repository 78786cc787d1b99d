#include "flow/hud/UIMovesDisplay.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "flow/audio/AudioPlayer.h"

void UIMovesDisplay::SetMovesCountdownText(engine::Text* text) {
    _movesCountdownText = text;
    SetTextColor(_startColor);
}

void UIMovesDisplay::SetColors(const engine::Color& startColor, const engine::Color& alertColor) {
    _startColor = startColor;
    _alertColor = alertColor;
    if (!IsAlertRunning())
        SetTextColor(_startColor);
}

void UIMovesDisplay::SubscribeToGameStateEvent(GameStateManager& manager,
                                               GameStateChangedDelegate<int> listener) {
    manager.MovesChanged().Add(std::move(listener));
}

int UIMovesDisplay::GetCurrentGameStateValue(const GameStateManager& manager) const {
    return manager.Moves();
}

void UIMovesDisplay::DisplayValue(int newValue, bool) {
    if (engine::Text* text = _movesCountdownText.Get())
        text->SetText(std::to_string(newValue));
    _showMovesAlert = newValue <= ALERT_COLOR_THRESHOLD;
    // One alert at a time: a running one carries on (and keeps its sound to itself).
    if (!_showMovesAlert || IsAlertRunning())
        return;
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySFX(AudioPlayer::SFX_IDs::Moves_Low);
    _currentMovesAlert = StartRoutine(ShowMovesAlert());
}

engine::Routine UIMovesDisplay::ShowMovesAlert() {
    while (_showMovesAlert) {
        // Each flash starts at the alert colour and eases back to the normal one.
        for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime() / TIME_PER_ALERT) {
            SetTextColor(engine::Color::Lerp(_alertColor, _startColor, t * t));
            co_await engine::NextFrame{};
        }
    }
    SetTextColor(_startColor);
}

void UIMovesDisplay::OnDisable() {
    // The routine stops with the object; the next enable shows the value again, which
    // restarts the alert (and its sound) when moves are still low.
    SetTextColor(_startColor);
    _currentMovesAlert = {};
}

void UIMovesDisplay::SetTextColor(const engine::Color& color) {
    if (engine::Text* text = _movesCountdownText.Get())
        text->SetColor(color);
}
