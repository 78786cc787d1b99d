/*
 * Adds up one kind's quantities across a bundle's lines, giving 0 when no line has that kind.
 */
#include "home/InventoryBundle.h"

namespace Solvane::Inventory {

int InventoryBundle::TotalQuantityOf(IGPUType itemType) const {
    int total = 0;
    for (const InventoryItemDescription& description : _itemDescriptions) {
        if (description.ItemType() == itemType)
            total += description.Quantity();
    }
    return total;
}

}  // namespace Solvane::Inventory
