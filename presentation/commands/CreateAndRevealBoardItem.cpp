/*
 * Creates one board item in its cell and starts its visual growing from zero scale, all within
 * WillExecute. What to build comes from one of two sources: a job prepared by the constructor from
 * a descriptor, or a type that is turned into a job when the command starts. The cell is checked
 * first, then filled, then read again to find the visual to animate.
 */
#include "presentation/commands/CreateAndRevealBoardItem.h"

#include <optional>
#include <string>

#include "board/level/DizDescriptor.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/CreateBoardItemAtIndices.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"

CreateAndRevealBoardItem::CreateAndRevealBoardItem(GameBoard* inBoard, IntVector2 inBoardPos,
                                                   const BoardItemDescriptor& inDescriptor)
    : _gameBoard(inBoard),
      _boardPos(inBoardPos),
      _descriptorJob(
          std::make_unique<CreateBoardItemAtIndices>(inBoard, inBoardPos, inDescriptor, false)) {}

CreateAndRevealBoardItem::CreateAndRevealBoardItem(GameBoard* inBoard, IntVector2 inBoardPos,
                                                   BoardItemType inType)
    : _gameBoard(inBoard), _boardPos(inBoardPos), _typeToCreate(inType) {}

CreateAndRevealBoardItem::~CreateAndRevealBoardItem() = default;

// Used for a command built from a type. The power-up lookup happens at the start of the command,
// against the board as it is then.
std::unique_ptr<CreateBoardItemAtIndices> CreateAndRevealBoardItem::MakeCreationJob() const {
    const std::optional<DizDescriptor> powerUp =
        BoardItemMatch::GetPowerUpDescriptor(_gameBoard.Get(), _typeToCreate, true);
    return std::make_unique<CreateBoardItemAtIndices>(
        _gameBoard.Get(), _boardPos, powerUp.value_or(DizDescriptor(_typeToCreate)), false);
}

void CreateAndRevealBoardItem::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    const bool onBoard = board && board->IsValidIndices(_boardPos);
    if (onBoard && board->GetDiz(_boardPos)) {
        // The new item is meant for an emptied cell; whatever stands there keeps it.
        engine::Log::Error(std::string(OCCUPIED_CELL_MESSAGE) + board->GetDiz(_boardPos)->Name());
    } else if (onBoard) {
        // Each constructor fills one source only. With a type of None and no job, nothing is
        // created and just the wait below runs.
        if (_typeToCreate != BoardItemType::None)
            MakeCreationJob()->Work();
        else if (_descriptorJob)
            _descriptorJob->Work();
        // The cell is read again because the job's result is not used; if it is still empty,
        // RevealCreated gets null and does nothing.
        RevealCreated(board->GetDiz(_boardPos));
    }
    // Added on every path, so a missing board or a taken cell still costs the same 0.2 s.
    AddCommand(
        engine::MakePooled<KeloDesignPatterns::Command::WaitCommand>(_ACTUAL_COMMAND_DURATION));
}

void CreateAndRevealBoardItem::RevealCreated(const Diz* created) {
    BoardItemVisual* visual = created ? created->Visuals() : nullptr;
    if (!visual)
        return;
    visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    // Not waited for: the command ends while the pop-in still runs.
    AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        visual->GetGameObject(), engine::Vector3::One(), _DURATION_OF_SCALE_UP_ANIMATION,
        engine::EaseType::BackOut, 0.0f, false));
}
