#pragma once

#include <memory>

#include "board/level/BoardItemDescriptor.h"
#include "board/model/BoardItemType.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class CreateBoardItemAtIndices;
class Diz;
class GameBoard;

// Creates a board item in its cell at once, when the command starts, and pops
// its visual in from nothing. A cell that still holds a diz keeps it: nothing is
// created over it (logged). Callers rely on the item being in the grid as
// soon as the command has started; the command ends before the pop-in does.
// Meant for davi (the power-ups of the combos).
class CreateAndRevealBoardItem : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr float _ACTUAL_COMMAND_DURATION = 0.2f;
    static constexpr float _DURATION_OF_SCALE_UP_ANIMATION = 0.3f;
    static constexpr const char* OCCUPIED_CELL_MESSAGE =
        "CreateAndRevealBoardItem: the cell is still taken, nothing created; it holds ";

    CreateAndRevealBoardItem(GameBoard* inBoard, IntVector2 inBoardPos,
                             const BoardItemDescriptor& inDescriptor);
    // The basic power-up of that kind (a meteor takes a random direction); a
    // kind without a basic power-up descriptor is made from its kind alone.
    CreateAndRevealBoardItem(GameBoard* inBoard, IntVector2 inBoardPos, BoardItemType inType);
    ~CreateAndRevealBoardItem() override;

protected:
    void WillExecute() override;

private:
    // The creation job of the descriptor the command was given; made at once,
    // since it keeps its own copy of the descriptor.
    std::unique_ptr<CreateBoardItemAtIndices> MakeCreationJob() const;
    // Starts the created diz's visual from nothing and grows it in.
    void RevealCreated(const Diz* created);

    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _boardPos;
    BoardItemType _typeToCreate = BoardItemType::None;
    std::unique_ptr<CreateBoardItemAtIndices> _descriptorJob;
};
