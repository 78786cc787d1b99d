#include "board/rules/CreateBoardItemAtIndices.h"

#include "board/level/BoardSpaceDescriptor.h"
#include "board/level/DizDescriptor.h"
#include "board/level/TileDescriptor.h"
#include "board/model/GameBoard.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/CreateTileAtIndices.h"
#include "engine/core/Log.h"

using ItemType = BoardItemDescriptor::ItemType;

namespace {

// A copy of the concrete descriptor; null for a descriptor of no known family.
std::unique_ptr<BoardItemDescriptor> CopyOf(const BoardItemDescriptor& descriptor) {
    if (auto* space = dynamic_cast<const BoardSpaceDescriptor*>(&descriptor))
        return std::make_unique<BoardSpaceDescriptor>(*space);
    if (auto* tile = dynamic_cast<const TileDescriptor*>(&descriptor))
        return std::make_unique<TileDescriptor>(*tile);
    if (auto* diz = dynamic_cast<const DizDescriptor*>(&descriptor))
        return std::make_unique<DizDescriptor>(*diz);
    return nullptr;
}

}  // namespace

CreateBoardItemAtIndices::CreateBoardItemAtIndices(GameBoard* inGameBoard, IntVector2 inIndices,
                                                   const BoardItemDescriptor& inDescriptor,
                                                   bool inPlacingOffScreen)
    : _gameBoard(inGameBoard),
      _spawnIndices(inIndices),
      _spawnDescriptor(CopyOf(inDescriptor)),
      _isPlacingOffscreen(inPlacingOffScreen) {}

void CreateBoardItemAtIndices::Work() {
    // The item type and the concrete descriptor class agree for every descriptor
    // of the content; one that does not is refused like an unknown type.
    if (!_spawnDescriptor) {
        engine::Log::Error(UNKNOWN_DESCRIPTOR_MESSAGE);
        return;
    }
    switch (_spawnDescriptor->ThisItemType()) {
        case ItemType::BoardSpace:
            if (auto* space = dynamic_cast<const BoardSpaceDescriptor*>(_spawnDescriptor.get())) {
                CreateBoardSpaceAtIndices(_gameBoard.Get(), _spawnIndices, *space).Work();
                return;
            }
            break;
        case ItemType::Tile:
            if (auto* tile = dynamic_cast<const TileDescriptor*>(_spawnDescriptor.get())) {
                CreateTileAtIndices(_gameBoard.Get(), _spawnIndices, *tile).Work();
                return;
            }
            break;
        case ItemType::Diz:
            if (auto* diz = dynamic_cast<const DizDescriptor*>(_spawnDescriptor.get())) {
                CreateDizAtIndices(_gameBoard.Get(), _spawnIndices, *diz, _isPlacingOffscreen)
                    .Work();
                return;
            }
            break;
        default:
            break;
    }
    engine::Log::Error(UNKNOWN_DESCRIPTOR_MESSAGE);
}
