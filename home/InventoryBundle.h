#pragma once

#include <string>
#include <utility>
#include <vector>

#include "home/IGPUType.h"

namespace Solvane::Inventory {

// One line of a reward: so many of one power-up kind, with the icon shown for it (a sprite
// resource path).
class InventoryItemDescription {
public:
    InventoryItemDescription() = default;
    InventoryItemDescription(IGPUType itemType, int quantity, std::string icon)
        : _itemType(itemType), _quantity(quantity), _icon(std::move(icon)) {}

    IGPUType ItemType() const { return _itemType; }
    int Quantity() const { return _quantity; }
    const std::string& Icon() const { return _icon; }

    friend bool operator==(const InventoryItemDescription&,
                           const InventoryItemDescription&) = default;

private:
    IGPUType _itemType = IGPUType::None;
    int _quantity = 0;
    std::string _icon;
};

// The reward of a task: power-up counts, in the order they are shown and granted. A kind
// may be listed more than once; each line counts.
class InventoryBundle {
public:
    InventoryBundle() = default;
    explicit InventoryBundle(std::vector<InventoryItemDescription> itemDescriptions)
        : _itemDescriptions(std::move(itemDescriptions)) {}

    const std::vector<InventoryItemDescription>& ItemDescriptions() const {
        return _itemDescriptions;
    }
    void SetItemDescriptions(std::vector<InventoryItemDescription> itemDescriptions) {
        _itemDescriptions = std::move(itemDescriptions);
    }

    // The summed quantity of one kind over every line.
    int TotalQuantityOf(IGPUType itemType) const;

    friend bool operator==(const InventoryBundle&, const InventoryBundle&) = default;

private:
    std::vector<InventoryItemDescription> _itemDescriptions;
};

}  // namespace Solvane::Inventory
