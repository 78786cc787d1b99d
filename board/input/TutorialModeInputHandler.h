#pragma once

#include "board/input/PlayModeInputHandler.h"

namespace Solvane::GamePlay::InputHandler {

// Play restricted to what the current tutorial step allows: a diz reacts only
// when the board's block list is set and leaves its cell out, and takes a
// double tap only when its cell is also on the double-tap white list. Without
// a block list nothing reacts. A handler of its own, with its own drag and lock.
class TutorialModeInputHandler : public PlayModeInputHandler {
public:
    void OnDizTouched(Diz* touchedDiz) override;
    void OnDizDoubleClicked(Diz* doubleClickedDiz) override;

    bool IsBlocked(const Diz* diz) const;
    bool IsWhiteListedForDoubleTap(const Diz* diz) const;
};

}  // namespace Solvane::GamePlay::InputHandler
