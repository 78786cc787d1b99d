#pragma once

#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"

class Diz;
class GameBoard;

// The player's swap of two neighbouring davi. When it starts the two exchange
// their cells in the board at once; then A's object moves to where B stood and
// B's, a little later and faster, to where A stood. It completes when both
// moves have ended. Missing or identical davi are an error that is logged, and
// the command completes at once.
class DizSwapIndicesAndAnimateVisuals : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr float MOVE_A_DURATION = 0.225f;
    static constexpr float MOVE_B_DELAY = 0.085f;
    static constexpr float MOVE_B_DURATION = 0.14f;
    static constexpr const char* CANNOT_SWAP_MESSAGE = "Ack! A null ref! Or SAME diz? Can't swap!";

    DizSwapIndicesAndAnimateVisuals(GameBoard* inGameBoard, Diz* inDizToSwapA, Diz* inDizToSwapB);

protected:
    void WillExecute() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    engine::Ref<Diz> _dizToSwapA;
    engine::Ref<Diz> _dizToSwapB;
};
