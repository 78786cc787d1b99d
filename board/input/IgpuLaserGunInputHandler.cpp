#include "board/input/IgpuLaserGunInputHandler.h"

#include "presentation/commands/LaserGunShootsBoardItemCommand.h"

namespace Solvane::GamePlay::InputHandler {

IgpuLaserGunInputHandler::IgpuLaserGunInputHandler()
    : IgpuInputHandler(IGPUType::LaserGun, AudioPlayer::SFX_IDs::RaygunIGPU_Trigger) {}

std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand>
IgpuLaserGunInputHandler::MakeBoosterSequence(GameBoard* gameBoard, Diz* targetDiz) const {
    return std::make_shared<LaserGunShootsBoardItemCommand>(gameBoard, targetDiz);
}

}  // namespace Solvane::GamePlay::InputHandler
