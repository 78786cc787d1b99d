/*
 * Copies, compares and hashes diz descriptors. Copying carries more than comparison looks at: two
 * descriptors that differ only in their editor flags are equal and hash alike.
 */
#include "board/level/DizDescriptor.h"

#include "engine/core/Exceptions.h"

void DizDescriptor::CopyFrom(const BoardItemDescriptor& otherDescriptor) {
    const auto* other = dynamic_cast<const DizDescriptor*>(&otherDescriptor);
    // Checked before anything is written, so a refused copy leaves this descriptor unchanged.
    if (other == nullptr)
        throw engine::ArgumentException("A diz descriptor copies only another diz descriptor",
                                        "otherDescriptor");
    BoardItemDescriptor::CopyFrom(otherDescriptor);
    _usesBasicColors = other->_usesBasicColors;
    _usesRandomColors = other->_usesRandomColors;
    direction = other->direction;
}

bool DizDescriptor::Equals(const BoardItemDescriptor& other) const {
    const auto* diz = dynamic_cast<const DizDescriptor*>(&other);
    return diz != nullptr && boardItemType == diz->boardItemType && color == diz->color &&
           health == diz->health && direction == diz->direction;
}

// Must use no field that Equals ignores; otherwise equal descriptors could hash differently and be
// missed in unordered containers.
int DizDescriptor::GetHashCode() const {
    std::uint32_t hash = HASH_SEED;
    hash = HashStep(hash, static_cast<std::int32_t>(boardItemType));
    hash = HashStep(hash, static_cast<std::int32_t>(color));
    hash = HashStep(hash, health);
    hash = HashStep(hash, static_cast<std::int32_t>(direction));
    return static_cast<int>(hash);
}
