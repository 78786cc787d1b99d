#pragma once

#include "board/model/BoardItemType.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// A meteor merged with another power-up: with a blackhole a super meteor, with
// a meteor a meteor firing along its row and its column, with anything else
// nothing.
class MeteorPowerUpComboActions : public KeloDesignPatterns::Command::SerialCommand {
public:
    MeteorPowerUpComboActions(GameBoard* inGameBoard, IntVector2 inOrigin,
                              BoardItemType inTypeToCreate);

protected:
    void WillExecute() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _origin;
    BoardItemType _typeToCreate;
};
