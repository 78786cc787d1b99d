/*
 * Compares and hashes tiles by the same two fields, kind and health, so equal tiles hash alike,
 * and converts legacy tile kinds after loading.
 */
#include "board/level/TileDescriptor.h"

bool TileDescriptor::Equals(const BoardItemDescriptor& other) const {
    const auto* tile = dynamic_cast<const TileDescriptor*>(&other);
    return tile != nullptr && boardItemType == tile->boardItemType && health == tile->health;
}

int TileDescriptor::GetHashCode() const {
    std::uint32_t hash = HASH_SEED;
    hash = HashStep(hash, static_cast<std::int32_t>(boardItemType));
    hash = HashStep(hash, health);
    return static_cast<int>(hash);
}

// A SnowTile ends as IceTile with tileType None, so a second call changes nothing.
void TileDescriptor::OnAfterLoad() {
    if (tileType == TileType::None)
        return;
    boardItemType = BoardItemType::IceTile;
    tileType = TileType::None;
}
