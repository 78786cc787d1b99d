/*
 * Compares and hashes board space descriptors over the same three fields, so two that are equal
 * also hash alike.
 */
#include "board/level/BoardSpaceDescriptor.h"

bool BoardSpaceDescriptor::Equals(const BoardItemDescriptor& other) const {
    // Another descriptor type casts to null here and so compares unequal.
    const auto* space = dynamic_cast<const BoardSpaceDescriptor*>(&other);
    return space != nullptr && boardItemType == space->boardItemType && color == space->color &&
           health == space->health;
}

int BoardSpaceDescriptor::GetHashCode() const {
    std::uint32_t hash = HASH_SEED;
    hash = HashStep(hash, static_cast<std::int32_t>(boardItemType));
    hash = HashStep(hash, static_cast<std::int32_t>(color));
    hash = HashStep(hash, health);
    return static_cast<int>(hash);
}
