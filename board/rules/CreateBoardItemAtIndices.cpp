/*
 * A job that keeps its own copy of a descriptor and, when run, passes it to the creation job of
 * its family. The constructor chooses the variant's alternative by the descriptor's class, while
 * Work switches on the item type the descriptor reports. An item is created only when the two
 * agree; otherwise one error is logged and the board is left alone.
 */
#include "board/rules/CreateBoardItemAtIndices.h"

#include <type_traits>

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

using DescriptorCopy =
    std::variant<std::monostate, BoardSpaceDescriptor, TileDescriptor, DizDescriptor>;

// A copy of the concrete descriptor; empty for a descriptor of no known family.
DescriptorCopy CopyOf(const BoardItemDescriptor& descriptor) {
    // The copy has exactly the family's type, so anything a further derived class added would be
    // cut off.
    if (auto* space = dynamic_cast<const BoardSpaceDescriptor*>(&descriptor))
        return *space;
    if (auto* tile = dynamic_cast<const TileDescriptor*>(&descriptor))
        return *tile;
    if (auto* diz = dynamic_cast<const DizDescriptor*>(&descriptor))
        return *diz;
    return std::monostate{};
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
    const BoardItemDescriptor* descriptor = std::visit(
        [](const auto& held) -> const BoardItemDescriptor* {
            // The empty alternative has no descriptor base, so returning its address would not
            // compile; the constexpr branch drops that return for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return &held;
        },
        _spawnDescriptor);
    // Has to precede the switch, which calls through the pointer.
    if (!descriptor) {
        engine::Log::Error(UNKNOWN_DESCRIPTOR_MESSAGE);
        return;
    }
    switch (descriptor->ThisItemType()) {
        case ItemType::BoardSpace:
            // get_if gives null when the variant holds another family, and the break then leads to
            // the shared error at the end.
            if (auto* space = std::get_if<BoardSpaceDescriptor>(&_spawnDescriptor)) {
                // The family's job is a temporary run on the spot, so the creation job has done
                // its work before this one returns.
                CreateBoardSpaceAtIndices(_gameBoard.Get(), _spawnIndices, *space).Work();
                return;
            }
            break;
        case ItemType::Tile:
            if (auto* tile = std::get_if<TileDescriptor>(&_spawnDescriptor)) {
                CreateTileAtIndices(_gameBoard.Get(), _spawnIndices, *tile).Work();
                return;
            }
            break;
        case ItemType::Diz:
            if (auto* diz = std::get_if<DizDescriptor>(&_spawnDescriptor)) {
                // Only this family receives the off-screen flag; for spaces and tiles it has no
                // effect.
                CreateDizAtIndices(_gameBoard.Get(), _spawnIndices, *diz, _isPlacingOffscreen)
                    .Work();
                return;
            }
            break;
        default:
            break;
    }
    // Reached by an item type outside the three families, or by a mismatch such as type Tile
    // reported by a held DizDescriptor.
    engine::Log::Error(UNKNOWN_DESCRIPTOR_MESSAGE);
}
