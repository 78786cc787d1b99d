/*
 * Fills the palette from its content asset and finds entries by painted name. The lists are read
 * through one shared template that varies only in key and descriptor reader. Lookups by kind turn
 * the kind into its name and pass it to the lookups by name, which share one linear search. The
 * pointers handed out point into the palette's own vectors, so they hold only while those lists
 * stay unchanged.
 */
#include "board/level/PaintedBoardItems.h"

#include "board/level/ContentReader.h"
#include "board/level/LevelFieldReader.h"
#include "engine/core/Log.h"
#include "foundation/text/EnumUtils.h"

namespace {

template <class TDescriptor, class TRead>
std::vector<TDescriptor> ReadList(const ContentReader& asset, std::string_view key, TRead read) {
    std::vector<TDescriptor> list;
    // A missing key gives an empty list, while a value that is present has to be an array.
    const auto member = asset.OptionalChild(key);
    if (!member)
        return list;
    const std::size_t count = member->ExpectArray();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(read(member->Element(i)));
    return list;
}

template <class TDescriptor>
const TDescriptor* FindPainted(const std::vector<TDescriptor>& palette, std::string_view name,
                               const char* missingMessage) {
    // Entries are compared in list order, so of two with the same name the later one is never
    // returned.
    for (const TDescriptor& entry : palette)
        if (entry.PaintedTypeName() == name)
            return &entry;
    engine::Log::Error(std::string(missingMessage) + std::string(name));
    return nullptr;
}

}  // namespace

void PaintedBoardItems::LoadFrom(const nlohmann::ordered_json& json) {
    const ContentReader asset(json, ResourcePath() + ".json");
    asset.ExpectOnlyKeys({"davi", "tiles", "spaces"});
    // Each assignment replaces the whole list, so a key absent from the asset empties its list
    // instead of keeping earlier entries.
    davi = ReadList<DizDescriptor>(asset, "davi", LevelFieldReader::ReadDiz);
    tiles = ReadList<TileDescriptor>(asset, "tiles", LevelFieldReader::ReadTile);
    spaces = ReadList<BoardSpaceDescriptor>(asset, "spaces", LevelFieldReader::ReadSpace);
}

const DizDescriptor* PaintedBoardItems::GetPaintedDiz(BoardItemType dizType) const {
    return GetPaintedDiz(KeloUtilities::EnumUtils::ToString(dizType));
}

const TileDescriptor* PaintedBoardItems::GetPaintedTile(BoardItemType tileType) const {
    return GetPaintedTile(KeloUtilities::EnumUtils::ToString(tileType));
}

const BoardSpaceDescriptor* PaintedBoardItems::GetPaintedSpace(BoardItemType spaceType) const {
    return GetPaintedSpace(KeloUtilities::EnumUtils::ToString(spaceType));
}

const DizDescriptor* PaintedBoardItems::GetPaintedDiz(std::string_view dizName) const {
    return FindPainted(davi, dizName, "No painted diz found: ");
}

const TileDescriptor* PaintedBoardItems::GetPaintedTile(std::string_view tileName) const {
    return FindPainted(tiles, tileName, "No painted tile found: ");
}

const BoardSpaceDescriptor* PaintedBoardItems::GetPaintedSpace(std::string_view spaceName) const {
    return FindPainted(spaces, spaceName, "No painted space found: ");
}
