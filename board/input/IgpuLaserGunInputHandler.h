#pragma once

#include "board/input/IgpuInputHandler.h"

namespace Solvane::GamePlay::InputHandler {

// The armed laser gun: a tap on a diz the gun accepts fires along its row and
// column.
class IgpuLaserGunInputHandler : public IgpuInputHandler {
public:
    IgpuLaserGunInputHandler();

protected:
    std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand> MakeBoosterSequence(
        GameBoard* gameBoard, Diz* targetDiz) const override;
};

}  // namespace Solvane::GamePlay::InputHandler
