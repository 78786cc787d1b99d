#pragma once

#include <vector>

#include "commands/queue/IJob.h"

class BlackholeDiz;
class BoardItem;
class GameBoard;

// The blackhole's targets (also the super blackhole's and the baby bomb's): the
// items under its kind's circle, laid with its origin on the blackhole's cell,
// that the standard power-up rule admits, nearest first. A circle missing from
// the shape-selection asset gives no targets.
class HitBlackholeAttack : public KeloDesignPatterns::Command::IJob {
public:
    HitBlackholeAttack(GameBoard* inGameBoard, BlackholeDiz* inBlackhole,
                       std::vector<BoardItem*>& outList)
        : _gameBoard(inGameBoard), _blackhole(inBlackhole), _outList(outList) {}

    void Work() override;

private:
    GameBoard* _gameBoard;
    BlackholeDiz* _blackhole;
    std::vector<BoardItem*>& _outList;
};
