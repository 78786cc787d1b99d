#pragma once

#include "home/IgpuInventory.h"
#include "home/InventoryBundle.h"

namespace Solvane::Inventory {

// Grants a whole reward.
class IgpuInventoryBundleHelper {
public:
    IgpuInventoryBundleHelper() = delete;

    // Each line in the bundle's order, as IncrementBy: one change event per line, a kind
    // listed twice gets both quantities. A negative quantity stops the grant at that line
    // with IncrementBy's exception; the lines before it stay granted.
    static void IncrementAll(IgpuInventory& inventory, const InventoryBundle& bundle);
};

}  // namespace Solvane::Inventory
