#pragma once

#include <vector>

#include "commands/queue/IJob.h"

class BoardItem;
class GameBoard;
class MeteorDiz;

// The meteor's targets: every item of its row and/or column that the standard
// power-up rule admits (the super meteor: the three rows and three columns
// through its cell), left to right and bottom to top, appended to the chain list.
class HitMeteorAttack : public KeloDesignPatterns::Command::IJob {
public:
    HitMeteorAttack(GameBoard* inGameBoard, MeteorDiz* inMeteor, std::vector<BoardItem*>& outList)
        : _gameBoard(inGameBoard), _meteor(inMeteor), _outList(outList) {}

    void Work() override;

private:
    GameBoard* _gameBoard;
    MeteorDiz* _meteor;
    std::vector<BoardItem*>& _outList;
};
