/*
 * Turns level descriptors into live davi, tiles and board spaces by drawing them from pools. The
 * three create methods share one path: reject the request without a board or a creatable kind,
 * find the pool by template path, spawn, activate, initialise from the descriptor, then set the
 * scale to one. A null result means that a check failed or that the spawn gave no usable item.
 * Because a kind is a single bit, its bit position indexes both the path tables, which are shared
 * by all factories, and the pool handles, which belong to one factory.
 */
#include "board/model/BoardItemFactory.h"

#include <array>
#include <bit>
#include <cstdint>

#include "board/model/Board.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/Tile.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/text/EnumUtils.h"

using ItemLayer = BoardLayerController::ItemLayer;

BoardItemFactory::BoardItemFactory(Board* inBoard) : _board(inBoard) {}

bool BoardItemFactory::IsCreatableKind(BoardItemType type, BoardItemType familyMask) {
    // The two kinds that are values only: content may name them, nothing makes them.
    constexpr BoardItemType CLASSLESS = BoardItemType::WaterTile | BoardItemType::AppleBucketSpace;
    // The mask test alone is not enough: a value with no bits set would pass it, since 0 & mask
    // equals 0, and so would two kinds of the same family combined. The single-flag test turns
    // both away.
    return IsSingleFlag(type) && (type & familyMask) == type && !SharesAnyFlag(type, CLASSLESS);
}

std::string BoardItemFactory::TemplatePathFor(const char* familyPath, BoardItemType type) {
    std::string path(familyPath);
    // A value without a name yields the family path followed by "None", so the table builder can
    // ask for all 32 bits, including those no kind uses.
    path += KeloUtilities::EnumUtils::GetName(type).value_or("None");
    return path;
}

namespace {

// One path per bit of the kind: a single kind is one bit.
using PathTable = std::array<std::string, 32>;

// Entry n holds the path of the value 1 << n, so the kind with value 8 has its path at index 3.
// The shifted one is unsigned, which keeps bit 31 well defined.
PathTable MakePathTable(const char* familyPath) {
    PathTable table;
    for (int bit = 0; bit < 32; ++bit)
        table[static_cast<std::size_t>(bit)] = BoardItemFactory::TemplatePathFor(
            familyPath, static_cast<BoardItemType>(std::uint32_t{1} << bit));
    return table;
}

const std::string& PathOf(const PathTable& table, const char* familyPath, BoardItemType type) {
    const auto bits = static_cast<std::uint32_t>(type);
    // The trailing zero count undoes the table's shift: 8 has three trailing zeros and reads entry
    // 3, while 10 has two bits set and takes the fallback below.
    if (std::has_single_bit(bits))
        return table[static_cast<std::size_t>(std::countr_zero(bits))];
    // None or a set of kinds names no template; its path is still answered
    // as TemplatePathFor gives it, built each time (nothing spawns it).
    thread_local std::string other;
    // One string per thread serves all three families, so a caller that needs the path after
    // another such lookup must copy it.
    other = BoardItemFactory::TemplatePathFor(familyPath, type);
    return other;
}

}  // namespace

const std::string& BoardItemFactory::DizTemplatePath(BoardItemType type) {
    // Built on the first call and kept until the program ends, so a reference to a single kind's
    // path stays valid.
    static const PathTable TABLE = MakePathTable(DIZ_PREFAB_PATH);
    return PathOf(TABLE, DIZ_PREFAB_PATH, type);
}

const std::string& BoardItemFactory::TileTemplatePath(BoardItemType type) {
    static const PathTable TABLE = MakePathTable(TILE_PREFAB_PATH);
    return PathOf(TABLE, TILE_PREFAB_PATH, type);
}

const std::string& BoardItemFactory::SpaceTemplatePath(BoardItemType type) {
    static const PathTable TABLE = MakePathTable(BOARDSPACE_PREFAB_PATH);
    return PathOf(TABLE, BOARDSPACE_PREFAB_PATH, type);
}

Diz* BoardItemFactory::CreateDiz(const DizDescriptor& inDizDescriptor, ItemLayer layer) {
    if (!_board || !IsCreatableKind(inDizDescriptor.boardItemType, BoardItemType::ALL_DAVI))
        return nullptr;
    // No other item may be spawned between this call and TakeItemSpawnedWith, whose note covers
    // just the last item spawned.
    engine::GameObject* object = GetPooledObjectForDizType(inDizDescriptor.boardItemType, layer);
    if (!object)
        return nullptr;
    // The diz told of its spawn is the one on the object; a search is the
    // fallback for a template whose diz was not told (none is expected).
    BoardItem* spawned = BoardItem::TakeItemSpawnedWith(*object);
    Diz* diz = spawned ? spawned->AsDiz() : nullptr;
    if (!diz)
        diz = object->GetComponent<Diz>();
    if (!diz)
        return nullptr;
    object->SetActive(true);
    diz->InitializeWithDescriptor(inDizDescriptor, _board.Get());
    // Set last, so that it replaces any scale left by the parenting or the initialisation.
    object->GetTransform()->SetLocalScale(engine::Vector3::One());
    return diz;
}

Tile* BoardItemFactory::CreateTile(const TileDescriptor& inTileDescriptor) {
    if (!_board || !IsCreatableKind(inTileDescriptor.boardItemType, BoardItemType::ALL_TILES))
        return nullptr;
    Tile* tile = GetPooledObjectForTileType(inTileDescriptor.boardItemType);
    if (!tile)
        return nullptr;
    // Tiles are spawned without a parent and join their layer here, whereas a diz is handed its
    // layer in the spawn call itself.
    tile->GetTransform()->SetParent(_board->LayerController().GetLayerTransform(ItemLayer::Tiles),
                                    true);
    tile->GetGameObject()->SetActive(true);
    tile->InitializeWithDescriptor(inTileDescriptor, _board.Get());
    tile->GetTransform()->SetLocalScale(engine::Vector3::One());
    return tile;
}

BoardSpace* BoardItemFactory::CreateBoardSpace(const BoardSpaceDescriptor& spaceDescriptor) {
    if (!_board || !IsCreatableKind(spaceDescriptor.boardItemType, BoardItemType::ALL_BOARDSPACES))
        return nullptr;
    BoardSpace* space = GetPooledObjectForSpaceType(spaceDescriptor.boardItemType);
    if (!space)
        return nullptr;
    space->GetTransform()->SetParent(_board->LayerController().GetLayerTransform(ItemLayer::Spaces),
                                     true);
    space->GetGameObject()->SetActive(true);
    space->InitializeWithDescriptor(spaceDescriptor, _board.Get());
    space->GetTransform()->SetLocalScale(engine::Vector3::One());
    return space;
}

// Finds the pool for a kind, through the family's handle array when the kind is one bit and
// through the registry by path otherwise.
DeltaPool* BoardItemFactory::PoolFor(PoolHandles& handles, const std::string& path,
                                     BoardItemType type, int initialPoolSize, int incrementSize) {
    const auto bits = static_cast<std::uint32_t>(type);
    if (!std::has_single_bit(bits))
        return DeltaPoolController::GetOrCreatePoolForResource(path, initialPoolSize, incrementSize)
            .get();
    // A handle keeps the pool it found, so a slot must be asked with the same path each time.
    // Separate arrays per family and the shared bit index ensure this.
    return handles[static_cast<std::size_t>(std::countr_zero(bits))].GetOrCreateForResource(
        path, initialPoolSize, incrementSize);
}

engine::GameObject* BoardItemFactory::GetPooledObjectForDizType(BoardItemType inDizType,
                                                                ItemLayer layer) {
    DeltaPool* pool = PoolFor(_dizPools, DizTemplatePath(inDizType), inDizType,
                              _DEFAULT_DIZ_POOL_SIZE, _DEFAULT_DIZ_POOL_INCREMENT_SIZE);
    // Needs a live board, which CreateDiz has checked before it calls.
    return pool->Spawn(_board->LayerController().GetLayerTransform(layer), true);
}

Tile* BoardItemFactory::GetPooledObjectForTileType(BoardItemType inTileType) {
    DeltaPool* pool = PoolFor(_tilePools, TileTemplatePath(inTileType), inTileType,
                              _DEFAULT_TILE_POOL_SIZE, _DEFAULT_TILE_POOL_INCREMENT_SIZE);
    return pool->Spawn<Tile>(nullptr, true);
}

BoardSpace* BoardItemFactory::GetPooledObjectForSpaceType(BoardItemType inSpaceType) {
    DeltaPool* pool =
        PoolFor(_spacePools, SpaceTemplatePath(inSpaceType), inSpaceType,
                _DEFAULT_BOARDSPACE_POOL_SIZE, _DEFAULT_BOARDSPACE_POOL_INCREMENT_SIZE);
    return pool->Spawn<BoardSpace>(nullptr, true);
}
