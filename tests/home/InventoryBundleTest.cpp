/*
 * Checks that a bundle keeps its lines as given, while totals are summed by kind across them.
 */
#include <gtest/gtest.h>

#include "home/InventoryBundle.h"

using Solvane::Inventory::InventoryBundle;
using Solvane::Inventory::InventoryItemDescription;

namespace {

TEST(InventoryBundleTest, KeepsItsLinesInOrderAndSumsAKindListedTwice) {
    const InventoryBundle bundle({{IGPUType::Claw, 2, "Sprites/Igpu/Claw"},
                                  {IGPUType::LaserGun, 1, "Sprites/Igpu/LaserGun"},
                                  {IGPUType::Claw, 3, "Sprites/Igpu/Claw"}});
    ASSERT_EQ(bundle.ItemDescriptions().size(), 3u);
    EXPECT_EQ(bundle.ItemDescriptions()[1].ItemType(), IGPUType::LaserGun);
    EXPECT_EQ(bundle.ItemDescriptions()[1].Icon(), "Sprites/Igpu/LaserGun");
    // The two Claw lines stay separate in the list but add up here, 2 + 3 = 5. A kind with no line
    // totals 0.
    EXPECT_EQ(bundle.TotalQuantityOf(IGPUType::Claw), 5);
    EXPECT_EQ(bundle.TotalQuantityOf(IGPUType::LaserGun), 1);
    EXPECT_EQ(bundle.TotalQuantityOf(IGPUType::Eclipse), 0);
}

}  // namespace
