#pragma once

#include "board/model/SpreadableType.h"
#include "commands/queue/IJob.h"

class Diz;
class GameBoard;

// A breaking diz leaves the spreadable behind when a neighbour lets it.
class SpreadSpreadableViaBrokenDiz : public KeloDesignPatterns::Command::IJob {
public:
    SpreadSpreadableViaBrokenDiz(SpreadableType type, GameBoard* inGameBoard, Diz* hitDiz)
        : _type(type), _gameBoard(inGameBoard), _diz(hitDiz) {}

    void Work() override;

private:
    SpreadableType _type;
    GameBoard* _gameBoard;
    Diz* _diz;
};
