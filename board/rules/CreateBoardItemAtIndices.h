#pragma once

#include <variant>

#include "board/level/BoardItemDescriptor.h"
#include "board/level/BoardSpaceDescriptor.h"
#include "board/level/DizDescriptor.h"
#include "board/level/TileDescriptor.h"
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
    // A copy: the job may outlive the descriptor it was built with. Held by
    // value, so a job (one per power-up a match awards) allocates nothing;
    // empty for a descriptor of no known family.
    std::variant<std::monostate, BoardSpaceDescriptor, TileDescriptor, DizDescriptor>
        _spawnDescriptor;
    bool _isPlacingOffscreen;
};
