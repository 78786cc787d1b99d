#pragma once

#include <functional>
#include <vector>

#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"

class Diz;
class GameBoard;

namespace engine {
class GameObject;
}  // namespace engine

// Plays a shuffle the model has already made: every diz marked for its
// shuffle move pops out where it stood (left to right, one after another) and
// pops back in at its new cell (right to left). When nothing is marked (the
// shuffle restored the board) only the sound plays.
class ShuffleBoardCommand : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr float _DELAY_BETWEEN_ANIMS = 0.01f;
    // One pop: up and a little larger, then back down to size (or away).
    static constexpr float POP_LIFT = 0.1f;
    static constexpr float POP_SCALE = 1.15f;
    static constexpr float POP_STEP_DURATION = 0.1f;

    // `playShuffleSound` is the game's shuffle sound; none in a game without audio.
    explicit ShuffleBoardCommand(GameBoard* gameBoard, std::function<void()> playShuffleSound = {});

    // The pop of one visual, `item` being the visual's scene object: after the
    // delay, up by POP_LIFT while growing to POP_SCALE, then back to where it
    // stood at full size, or (isOut) down to POP_LIFT below it at no size.
    // Positions are those when the command is built.
    static KeloDesignPatterns::Command::CommandPtr GetAnimCmd(engine::GameObject* item, float delay,
                                                              bool isOut);

protected:
    void WillExecute() override;

private:
    KeloDesignPatterns::Command::CommandPtr BuildPopOuts();
    // Snaps each diz into its new cell and pops it in; appended as the last step.
    void AddPopIns();

    std::vector<engine::Ref<Diz>> _daviToShuffle;
    engine::Ref<GameBoard> _board;
    std::function<void()> _playShuffleSound;
};
