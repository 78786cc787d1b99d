#pragma once

#include "board/level/BoardSpaceDescriptor.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class BoardSpace;
class GameBoard;

// Makes a space from a descriptor and swaps it into a cell: the cell keeps its
// diz and tile, now held by the new space. The previous space is not recycled
// here; whoever replaces it does that first.
class CreateBoardSpaceAtIndices : public KeloDesignPatterns::Command::IJob {
public:
    CreateBoardSpaceAtIndices(GameBoard* gameBoard, IntVector2 atIndices,
                              const BoardSpaceDescriptor& boardSpaceDescriptor);

    void Work() override;
    BoardSpace* CreatedSpace() const { return _createdSpace.Get(); }

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _indices;
    BoardSpaceDescriptor _boardSpaceDescriptor;
    engine::Ref<BoardSpace> _createdSpace;
};
