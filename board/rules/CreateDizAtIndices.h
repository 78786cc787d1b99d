#pragma once

#include "board/level/DizDescriptor.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class Diz;
class GameBoard;

// Makes a diz from a descriptor and puts it in a cell: at rest in the cell, or
// (off screen) seven units above it with a zero-size visual, already in the
// grid and waiting for gravity to queue its way down.
class CreateDizAtIndices : public KeloDesignPatterns::Command::IJob {
public:
    static constexpr float OFF_SCREEN_POSITION = 7.0f;
    static constexpr const char* REFUSED_MESSAGE =
        "Tried to create a diz that ItemFactory didn't like: ";

    CreateDizAtIndices(GameBoard* targGameBoard, IntVector2 inTargetIndices,
                       const DizDescriptor& inDizDescriptor, bool inPlacingOffScreen);

    void Work() override;
    // The diz made by Work, or null.
    Diz* CreatedDiz() const { return _dizToCreate.Get(); }

    static Diz* GetDizAndPlaceOnGameBoard(GameBoard* board, const DizDescriptor& descriptor,
                                          IntVector2 indices, bool isPlacingOffscreen);

private:
    engine::Ref<Diz> _dizToCreate;
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _targetIndices;
    DizDescriptor _dizDescriptor;
    bool _isPlacingOffScreen;
};
