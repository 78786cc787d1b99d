/*
 * Turns a reward file into an InventoryBundle, keeping the lines in file order. Load appends the
 * extension, reads the resource and hands the JSON to Parse, which checks the root and passes each
 * array element to ReadLine. The file name travels along for the error messages.
 */
#include "home/tasks/RewardBundleLoader.h"

#include <vector>

#include "board/level/ContentReader.h"

using Solvane::Inventory::InventoryBundle;
using Solvane::Inventory::InventoryItemDescription;

namespace {

InventoryItemDescription ReadLine(const ContentReader& line) {
    line.ExpectOnlyKeys({"itemType", "quantity", "icon"});
    const ContentReader kind = line.Child("itemType");
    const IGPUType type = kind.AsEnum<IGPUType>();
    // None and Eclipse name no power-up the player can be given.
    if (type != IGPUType::Claw && type != IGPUType::LaserGun)
        kind.Fail("'" + kind.AsString() + "' is not a power-up that can be granted");
    // Zero is accepted and yields a line that deals no card, while 100 is refused.
    const int quantity = line.Child("quantity").AsInt(0, RewardBundleLoader::MAX_QUANTITY);
    return InventoryItemDescription(type, quantity, line.Child("icon").AsPicturePath());
}

}  // namespace

InventoryBundle RewardBundleLoader::Load(const std::string& resourcePath) {
    const std::string file = resourcePath + ".json";
    return Parse(ContentReader::LoadResource(resourcePath, file), file);
}

InventoryBundle RewardBundleLoader::Parse(const nlohmann::ordered_json& json,
                                          const std::string& file) {
    const ContentReader root(json, file);
    root.ExpectOnlyKeys({"itemDescriptions"});
    const ContentReader lines = root.Child("itemDescriptions");
    std::vector<InventoryItemDescription> descriptions;
    // An empty array is no error: the loop is skipped and the bundle has no lines.
    const std::size_t count = lines.ExpectArray();
    for (std::size_t i = 0; i < count; ++i)
        descriptions.push_back(ReadLine(lines.Element(i)));
    return InventoryBundle(std::move(descriptions));
}
