/*
 * Queues the claw's steps in order: show the hero, wait, play the turn, wait, put the hero away.
 */
#include "presentation/commands/ClawSquashesBoardItemCommand.h"

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/BlockPool.h"

using KeloDesignPatterns::Command::WaitCommand;

ClawSquashesBoardItemCommand::ClawSquashesBoardItemCommand(GameBoard* gameBoard,
                                                           Diz* boardItemToSquash)
    : IgpuBoosterCommand(gameBoard, boardItemToSquash, IGPUType::Claw, _PREFAB_NAME) {}

void ClawSquashesBoardItemCommand::WillExecute() {
    AddAction([this] { ShowBoosterAtTarget(); });
    AddCommand(engine::MakePooled<WaitCommand>(DELAY_BEFORE_SQUASH));
    AddAction([this] {
        // The diz may have left the board while the claw came down.
        GameBoard* board = _gameBoard.Get();
        // Board and diz are looked up when this step runs, not when it is queued; without a board
        // or turn performer the turn is skipped.
        if (board && board->HasTurnPreformer())
            SetTurnPerformed(
                board->TurnPreformer().PerformGameBoardTurnViaIgpuClaw(_boardItemToSquash.Get()));
    });
    // The waits add up to 1.7 s, the length of the claw's clip.
    AddCommand(engine::MakePooled<WaitCommand>(DELAY_AFTER_SQUASH));
    AddAction([this] { PutAway(); });
}
