#pragma once

class Diz;
class GameBoard;
class GameBoardInputManager;

namespace Solvane::GamePlay::InputHandler {

// What the touches of one input mode do on the board.
class IGameBoardInputHandler {
public:
    virtual ~IGameBoardInputHandler() = default;

    virtual void InitializeInputHandler(GameBoard* gameBoard,
                                        GameBoardInputManager* gameBoardInputManager) = 0;
    // Once per frame while the handler is current.
    virtual void OnUpdate() = 0;
    virtual void OnDizExited(Diz* exitedDiz) = 0;
    virtual void OnDizTouched(Diz* touchedDiz) = 0;
    virtual void OnDizDoubleClicked(Diz* doubleClickedDiz) = 0;
    // The board is going: every sequence the handler started ends now, none of its later
    // steps runs.
    virtual void EndSequences() {}
};

}  // namespace Solvane::GamePlay::InputHandler
