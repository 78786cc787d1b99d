#pragma once

#include "board/input/IGameBoardInputHandler.h"

namespace Solvane::GamePlay::InputHandler {

// The handler of the locked mode: every touch is ignored.
class EmptyInputHandler : public IGameBoardInputHandler {
public:
    void InitializeInputHandler(GameBoard*, GameBoardInputManager*) override {}
    void OnUpdate() override {}
    void OnDizExited(Diz*) override {}
    void OnDizTouched(Diz*) override {}
    void OnDizDoubleClicked(Diz*) override {}
};

}  // namespace Solvane::GamePlay::InputHandler
