#pragma once

#include <vector>

#include "commands/queue/IJob.h"

class BoardItem;
class Diz;
class GameBoard;

// A power-up standing on soil or grass carries it to every diz it attacks,
// without needing a neighbour.
class SpreadSpreadablesViaPowerUp : public KeloDesignPatterns::Command::IJob {
public:
    SpreadSpreadablesViaPowerUp(GameBoard* inGameBoard, Diz* inPowerUp,
                                const std::vector<BoardItem*>& inItemsFromAttack)
        : _gameBoard(inGameBoard), _powerUp(inPowerUp), _itemsFromAttack(inItemsFromAttack) {}

    void Work() override;

private:
    GameBoard* _gameBoard;
    Diz* _powerUp;
    const std::vector<BoardItem*>& _itemsFromAttack;
};
