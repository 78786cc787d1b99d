/*
 * Holds the text form and the field copy that concrete descriptors share.
 */
#include "board/level/BoardItemDescriptor.h"

#include <fmt/format.h>

#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;

std::string BoardItemDescriptor::ToString() const {
    return fmt::format("[{0}Descriptor: Type={1}]", EnumUtils::ToString(ThisItemType()),
                       EnumUtils::ToString(boardItemType));
}

// The item family is not copied, since ThisItemType() comes from the concrete class and not from a
// field.
void BoardItemDescriptor::CopyFrom(const BoardItemDescriptor& otherDescriptor) {
    _paintedTypeName = otherDescriptor._paintedTypeName;
    boardItemType = otherDescriptor.boardItemType;
    color = otherDescriptor.color;
    health = otherDescriptor.health;
}
