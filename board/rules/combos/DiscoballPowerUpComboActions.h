#pragma once

#include "board/model/BoardItemType.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// A discoball merged with another power-up: two discoballs make a discoball
// that attacks everything; any other power-up makes a super discoball that
// turns the davi of its colour into that kind.
class DiscoballPowerUpComboActions : public KeloDesignPatterns::Command::SerialCommand {
public:
    DiscoballPowerUpComboActions(GameBoard* inGameBoard, IntVector2 inOrigin,
                                 BoardItemType inTypeToCreate);

protected:
    void WillExecute() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _origin;
    BoardItemType _typeToCreate;
};
