#pragma once

#include "commands/queue/IJob.h"

class GameBoard;
class RestCascades;

// One step of a cascade pass (the match step, the anchor sinking, gravity and
// refill). A step asks its loop for another pass by setting DidTrigger.
class RestCascadeJob : public KeloDesignPatterns::Command::IJob {
public:
    bool DidTrigger() const { return _didTrigger_; }
    // Setting it also tells the loop to run another pass; clearing it touches
    // only the step.
    void SetDidTrigger(bool didTrigger);

protected:
    RestCascadeJob(GameBoard* inGameBoard, RestCascades* inRestCascades)
        : _gameBoard(inGameBoard), _restCascades(inRestCascades) {}

    GameBoard* _gameBoard;
    RestCascades* _restCascades;

private:
    bool _didTrigger_ = false;
};
