#pragma once

#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"

class Diz;
class GameBoard;

// Refills one column by one diz: the spawn rule picks what enters, the diz is
// put into the column's highest playable cell at once, and its scene object
// starts one cell above, shrunk to nothing, so that its queued fall brings it
// in after the davi that entered the column before it in this turn.
class CreateOneDizForColumn : public KeloDesignPatterns::Command::IJob {
public:
    static constexpr const char* REFUSED_MESSAGE =
        "Tried to spawn a diz that ItemFactory didn't like: ";
    // How far above its cell a new diz's scene object starts, in cells.
    static constexpr float SPAWN_RAISE = 1.0f;

    CreateOneDizForColumn(GameBoard* inGameBoard, int inColumnIndex)
        : _gameBoard(inGameBoard), _columnIndex(inColumnIndex) {}

    void Work() override;
    // The diz made by the last Work, or null.
    Diz* CreatedDiz() const { return _createdDiz.Get(); }

private:
    // Raises the column's spawn counter and hands the new value to the visual
    // as its fall delay.
    void SetSpawnDelay(Diz& diz);

    GameBoard* _gameBoard;
    int _columnIndex;
    engine::Ref<Diz> _createdDiz;
};
