/*
 * Filters touches and double taps by the manager's two cell lists before passing them on to normal
 * play. Each diz of a drag is checked as it is touched, so neither end of a swap can be a blocked
 * cell.
 */
#include "board/input/TutorialModeInputHandler.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"

namespace Solvane::GamePlay::InputHandler {

namespace {

bool Contains(const std::optional<std::vector<IntVector2>>& cells, IntVector2 cell) {
    return cells && std::find(cells->begin(), cells->end(), cell) != cells->end();
}

}  // namespace

bool TutorialModeInputHandler::IsBlocked(const Diz* diz) const {
    const GameBoardInputManager* manager = InputManager();
    // A missing list and an empty one differ: without a list each diz is blocked, while an empty
    // list blocks none.
    if (!diz || !manager || !manager->IdxBlockList())
        return true;
    return Contains(manager->IdxBlockList(), diz->CurrentIndices());
}

bool TutorialModeInputHandler::IsWhiteListedForDoubleTap(const Diz* diz) const {
    const GameBoardInputManager* manager = InputManager();
    // Here a missing list and an empty one both refuse the double tap.
    return diz && manager && Contains(manager->IdxDoubleClickWhiteList(), diz->CurrentIndices());
}

void TutorialModeInputHandler::OnDizTouched(Diz* touchedDiz) {
    if (!IsBlocked(touchedDiz))
        PlayModeInputHandler::OnDizTouched(touchedDiz);
}

void TutorialModeInputHandler::OnDizDoubleClicked(Diz* doubleClickedDiz) {
    if (!IsBlocked(doubleClickedDiz) && IsWhiteListedForDoubleTap(doubleClickedDiz))
        PlayModeInputHandler::OnDizDoubleClicked(doubleClickedDiz);
}

}  // namespace Solvane::GamePlay::InputHandler
