#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "home/InventoryBundle.h"

// Reads a task's reward, a content file {"itemDescriptions": [{"itemType", "quantity",
// "icon"}, ...]} under the resource root. Every line is checked as the file loads, so a
// reward can never hold a kind nothing grants, a negative quantity (which would make the
// grant throw halfway) or an icon that is not there; a refusal is a LevelFormatException
// naming the file and the field.
class RewardBundleLoader {
public:
    RewardBundleLoader() = delete;

    // A quantity above this is a typing error, not a reward.
    static constexpr int MAX_QUANTITY = 99;

    static Solvane::Inventory::InventoryBundle Load(const std::string& resourcePath);
    static Solvane::Inventory::InventoryBundle Parse(const nlohmann::ordered_json& json,
                                                     const std::string& file);
};
