#pragma once

#include "board/model/BoardItemType.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// An airplane merged with another power-up: two airplanes make a super
// airplane; a meteor or a blackhole makes an airplane that drops that power-up
// at its remote target; anything else a plain airplane (logged by the plane).
class AirplanePowerUpComboActions : public KeloDesignPatterns::Command::SerialCommand {
public:
    AirplanePowerUpComboActions(GameBoard* inGameBoard, IntVector2 inOrigin,
                                BoardItemType inTypeToCreate);

protected:
    void WillExecute() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _origin;
    BoardItemType _typeToCreate;
};
