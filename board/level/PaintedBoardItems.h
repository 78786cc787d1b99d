#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level/BoardSpaceDescriptor.h"
#include "board/level/DizDescriptor.h"
#include "board/level/TileDescriptor.h"
#include "board/model/BoardItemType.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The palette of named board-item descriptors that level content is painted from: davi,
// tiles and spaces, each found by its painted name. Level tools and tests use it to name a
// cell's content; the game itself builds items from the level's own descriptors.
//
// The asset "ScriptableObjectSingletons/PaintedBoardItems" holds {"davi": [...],
// "tiles": [...], "spaces": [...]}, each entry a descriptor in the level file's form.
class PaintedBoardItems : public ScriptableObjectSingleton<PaintedBoardItems> {
public:
    // Refuses anything the level file's descriptor form refuses, naming the entry.
    void LoadFrom(const nlohmann::ordered_json& json);

    // The entry painted under the kind's name; see the lookups by name.
    const DizDescriptor* GetPaintedDiz(BoardItemType dizType) const;
    const TileDescriptor* GetPaintedTile(BoardItemType tileType) const;
    const BoardSpaceDescriptor* GetPaintedSpace(BoardItemType spaceType) const;
    // The first entry painted under the name; none logs the error "No painted diz found: "
    // (tile, space) with the name and gives null.
    const DizDescriptor* GetPaintedDiz(std::string_view dizName) const;
    const TileDescriptor* GetPaintedTile(std::string_view tileName) const;
    const BoardSpaceDescriptor* GetPaintedSpace(std::string_view spaceName) const;

    std::vector<DizDescriptor> davi;
    std::vector<TileDescriptor> tiles;
    std::vector<BoardSpaceDescriptor> spaces;
};
