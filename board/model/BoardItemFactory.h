#pragma once

#include <array>
#include <string>

#include "board/level/BoardSpaceDescriptor.h"
#include "board/level/DizDescriptor.h"
#include "board/level/TileDescriptor.h"
#include "board/model/BoardItemType.h"
#include "board/model/BoardLayerController.h"
#include "commands/pools/DeltaPoolHandle.h"
#include "engine/core/Ref.h"

class Board;
class BoardSpace;
class Diz;
class Tile;

namespace engine {
class GameObject;
}  // namespace engine

// Makes the pooled items of one board: each comes from the delta pool of its
// template ("Prefabs/Gameplay/Davi/" and so on, followed by its kind's name) and
// is initialised from its descriptor. Placing it in a cell is the creation jobs'
// work.
//
// Only a single known kind of the right family that has a class is made: a
// descriptor of another family, of a composite mask, or of a kind without a
// class (WaterTile, AppleBucketSpace) gives none and never reaches a template
// path.
class BoardItemFactory {
public:
    static constexpr const char* DIZ_PREFAB_PATH = "Prefabs/Gameplay/Davi/";
    static constexpr const char* TILE_PREFAB_PATH = "Prefabs/Gameplay/Tiles/";
    static constexpr const char* BOARDSPACE_PREFAB_PATH = "Prefabs/Gameplay/BoardSpaces/";
    static constexpr int _DEFAULT_DIZ_POOL_SIZE = 10;
    static constexpr int _DEFAULT_DIZ_POOL_INCREMENT_SIZE = 3;
    static constexpr int _DEFAULT_TILE_POOL_SIZE = 2;
    static constexpr int _DEFAULT_TILE_POOL_INCREMENT_SIZE = 2;
    static constexpr int _DEFAULT_BOARDSPACE_POOL_SIZE = 10;
    static constexpr int _DEFAULT_BOARDSPACE_POOL_INCREMENT_SIZE = 3;

    explicit BoardItemFactory(Board* inBoard);

    Diz* CreateDiz(const DizDescriptor& inDizDescriptor, BoardLayerController::ItemLayer layer);
    Tile* CreateTile(const TileDescriptor& inTileDescriptor);
    BoardSpace* CreateBoardSpace(const BoardSpaceDescriptor& spaceDescriptor);

    engine::GameObject* GetPooledObjectForDizType(BoardItemType inDizType,
                                                  BoardLayerController::ItemLayer layer);
    Tile* GetPooledObjectForTileType(BoardItemType inTileType);
    BoardSpace* GetPooledObjectForSpaceType(BoardItemType inSpaceType);

    // A single kind of the family's mask that has a class.
    static bool IsCreatableKind(BoardItemType type, BoardItemType familyMask);
    // The family's path followed by the kind's name: the template's resource path
    // and the item's pool key.
    static std::string TemplatePathFor(const char* familyPath, BoardItemType type);
    // The same for the three families, from tables made once: spawning asks
    // for them every time and builds no string. For a value that is not a
    // single kind the path is built into one kept string, valid until the next
    // such call.
    static const std::string& DizTemplatePath(BoardItemType type);
    static const std::string& TileTemplatePath(BoardItemType type);
    static const std::string& SpaceTemplatePath(BoardItemType type);

private:
    // One kept pool per kind (a kind is one bit), so a spawn asks the pool
    // registry nothing once its kind's pool has been found.
    using PoolHandles = std::array<DeltaPoolHandle, 32>;
    static DeltaPool* PoolFor(PoolHandles& handles, const std::string& path, BoardItemType type,
                              int initialPoolSize, int incrementSize);

    engine::Ref<Board> _board;
    PoolHandles _dizPools;
    PoolHandles _tilePools;
    PoolHandles _spacePools;
};
