#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/ui/ITutorialHighlightable.h"

namespace engine {
class SpriteMask;
class Text;
}  // namespace engine

class GameDirector;
class GameSettingsButton;
class HudGoals;
class UIMovesDisplay;

// The game screen's level panel: the level number, the moves countdown and the goal row,
// with the settings button beside them.
class LeftHud : public engine::Behaviour, public ITutorialHighlightable {
public:
    static constexpr const char* LEVEL_TEXT_PREFIX = "level ";

    void SetParts(UIMovesDisplay* movesDisplay, HudGoals* hudGoals, engine::Text* levelText,
                  GameSettingsButton* settingsButton);
    void SetSpriteMaskForTutorial(engine::SpriteMask* mask);
    // On while a tutorial step points at the panel; null when the template has none.
    engine::SpriteMask* SpriteMaskForTutorial() const { return _spriteMaskForTutorial.Get(); }

    // "level " and the game's saga number, then the moves and goal displays follow the
    // director's game state.
    void InitializeHud(GameDirector& gameDirector);

    // A tutorial step points at the panel: its mask lets the panel show through the
    // tutorial's dimming.
    void HighlightForTutorial() override;
    void UnHighlightForTutorial() override;

    UIMovesDisplay* MovesDisplay() const { return _movesDisplay.Get(); }
    HudGoals* GetHudGoals() const { return _hudGoals.Get(); }
    GameSettingsButton* SettingsButton() const { return _settingsButton.Get(); }
    engine::Text* LevelText() const { return _levelText.Get(); }

private:
    engine::Ref<UIMovesDisplay> _movesDisplay;
    engine::Ref<HudGoals> _hudGoals;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::SpriteMask> _spriteMaskForTutorial;
    engine::Ref<GameSettingsButton> _settingsButton;
};
