/*
 * Queues the laser gun's steps when the command starts: show the booster and perform the turn,
 * wait out the gun's time, then put everything away.
 */
#include "presentation/commands/LaserGunShootsBoardItemCommand.h"

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/boosters/IgpuLaserGunAttacker.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/BlockPool.h"

using KeloDesignPatterns::Command::WaitCommand;

LaserGunShootsBoardItemCommand::LaserGunShootsBoardItemCommand(GameBoard* gameBoard,
                                                               Diz* boardItemToSquash)
    : IgpuBoosterCommand(gameBoard, boardItemToSquash, IGPUType::LaserGun, _PREFAB_NAME) {}

void LaserGunShootsBoardItemCommand::WillExecute() {
    AddAction([this] {
        // Comes before the turn, so input is already locked when the turn begins.
        ShowBoosterAtTarget();
        GameBoard* board = _gameBoard.Get();
        // Without a turn performer the turn counts as not performed, so PutAway returns the hero
        // but takes no booster.
        if (board && board->HasTurnPreformer())
            SetTurnPerformed(board->TurnPreformer().PerformGameBoardTurnViaIgpuLaserGun(
                _boardItemToSquash.Get()));
    });
    AddCommand(engine::MakePooled<WaitCommand>(IgpuLaserGunAttacker::TotalLaserGunTime()));
    AddAction([this] { PutAway(); });
}
