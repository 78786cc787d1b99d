#pragma once

#include "board/input/IgpuInputHandler.h"

namespace Solvane::GamePlay::InputHandler {

// The armed claw: a tap on a diz the claw accepts squashes it.
class IgpuClawInputHandler : public IgpuInputHandler {
public:
    IgpuClawInputHandler();

protected:
    std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand> MakeBoosterSequence(
        GameBoard* gameBoard, Diz* targetDiz) const override;
};

}  // namespace Solvane::GamePlay::InputHandler
