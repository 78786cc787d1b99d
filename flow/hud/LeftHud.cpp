/*
 * Connects the level panel to a running game. The template builder first hands over the parts and
 * the tutorial mask; InitializeHud then writes the level number and lets the moves and goal
 * displays track the state manager. Each part is checked before use, so a panel without one still
 * works.
 */
#include "flow/hud/LeftHud.h"

#include <string>

#include "engine/render/SpriteMask.h"
#include "engine/ui/Text.h"
#include "flow/game/GameDirector.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudGoals.h"
#include "flow/hud/UIMovesDisplay.h"

void LeftHud::SetParts(UIMovesDisplay* movesDisplay, HudGoals* hudGoals, engine::Text* levelText,
                       GameSettingsButton* settingsButton) {
    _movesDisplay = movesDisplay;
    _hudGoals = hudGoals;
    _levelText = levelText;
    _settingsButton = settingsButton;
}

void LeftHud::SetSpriteMaskForTutorial(engine::SpriteMask* mask) {
    _spriteMaskForTutorial = mask;
}

void LeftHud::InitializeHud(GameDirector& gameDirector) {
    GameStateManager& state = gameDirector.StateManager();
    // Level number 12 shows as "level 12". The text is written once here and does not follow later
    // changes.
    if (engine::Text* text = _levelText.Get())
        text->SetText(LEVEL_TEXT_PREFIX +
                      std::to_string(state.OriginalGameInfo().GlobalLevelNumber()));
    if (UIMovesDisplay* moves = _movesDisplay.Get())
        moves->TrackGameState(&state);
    if (HudGoals* goals = _hudGoals.Get()) {
        // The row is set up from the current goal progress first, and tracking of later changes
        // starts after that.
        goals->ShowGoals(state.GetGoalProgress());
        goals->TrackGameState(&state);
    }
}

void LeftHud::HighlightForTutorial() {
    if (engine::SpriteMask* mask = _spriteMaskForTutorial.Get())
        mask->SetEnabled(true);
}

void LeftHud::UnHighlightForTutorial() {
    if (engine::SpriteMask* mask = _spriteMaskForTutorial.Get())
        mask->SetEnabled(false);
}
