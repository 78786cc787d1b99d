/*
 * Plugs the claw into the shared booster handler: the constructor passes its kind and trigger
 * sound to the base class, which also starts the command built here.
 */
#include "board/input/IgpuClawInputHandler.h"

#include "engine/core/BlockPool.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"

namespace Solvane::GamePlay::InputHandler {

IgpuClawInputHandler::IgpuClawInputHandler()
    : IgpuInputHandler(IGPUType::Claw, AudioPlayer::SFX_IDs::ClawIGPU_Trigger) {}

std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand>
IgpuClawInputHandler::MakeBoosterSequence(GameBoard* gameBoard, Diz* targetDiz) const {
    return engine::MakePooled<ClawSquashesBoardItemCommand>(gameBoard, targetDiz);
}

}  // namespace Solvane::GamePlay::InputHandler
