/*
 * Applies a reward bundle to the inventory by passing each line to IncrementBy, which stores the
 * new count at once.
 */
#include "home/IgpuInventoryBundleHelper.h"

namespace Solvane::Inventory {

void IgpuInventoryBundleHelper::IncrementAll(IgpuInventory& inventory,
                                             const InventoryBundle& bundle) {
    for (const InventoryItemDescription& line : bundle.ItemDescriptions())
        inventory.IncrementBy(line.ItemType(), line.Quantity());
}

}  // namespace Solvane::Inventory
