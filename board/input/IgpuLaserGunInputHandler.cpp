/*
 * Plugs the laser gun into the shared booster handler: the constructor passes its kind and trigger
 * sound to the base class, which also starts the command built by MakeBoosterSequence().
 */
#include "board/input/IgpuLaserGunInputHandler.h"

#include "engine/core/BlockPool.h"
#include "presentation/commands/LaserGunShootsBoardItemCommand.h"

namespace Solvane::GamePlay::InputHandler {

IgpuLaserGunInputHandler::IgpuLaserGunInputHandler()
    : IgpuInputHandler(IGPUType::LaserGun, AudioPlayer::SFX_IDs::RaygunIGPU_Trigger) {}

std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand>
IgpuLaserGunInputHandler::MakeBoosterSequence(GameBoard* gameBoard, Diz* targetDiz) const {
    return engine::MakePooled<LaserGunShootsBoardItemCommand>(gameBoard, targetDiz);
}

}  // namespace Solvane::GamePlay::InputHandler
