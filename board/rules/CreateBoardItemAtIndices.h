#pragma once

#include <memory>

#include "board/level/BoardItemDescriptor.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// Creates an item of any family at a cell through the family's creation job,
// chosen by the descriptor's item type.
class CreateBoardItemAtIndices : public KeloDesignPatterns::Command::IJob {
public:
    static constexpr const char* UNKNOWN_DESCRIPTOR_MESSAGE =
        "Tried to create a board item of unknown descriptor.";

    CreateBoardItemAtIndices(GameBoard* inGameBoard, IntVector2 inIndices,
                             const BoardItemDescriptor& inDescriptor, bool inPlacingOffScreen);

    void Work() override;

private:
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _spawnIndices;
    // A copy: the job may outlive the descriptor it was built with.
    std::unique_ptr<BoardItemDescriptor> _spawnDescriptor;
    bool _isPlacingOffscreen;
};
