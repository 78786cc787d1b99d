#include "board/input/IgpuClawInputHandler.h"

#include "presentation/commands/ClawSquashesBoardItemCommand.h"

namespace Solvane::GamePlay::InputHandler {

IgpuClawInputHandler::IgpuClawInputHandler()
    : IgpuInputHandler(IGPUType::Claw, AudioPlayer::SFX_IDs::ClawIGPU_Trigger) {}

std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand>
IgpuClawInputHandler::MakeBoosterSequence(GameBoard* gameBoard, Diz* targetDiz) const {
    return std::make_shared<ClawSquashesBoardItemCommand>(gameBoard, targetDiz);
}

}  // namespace Solvane::GamePlay::InputHandler
