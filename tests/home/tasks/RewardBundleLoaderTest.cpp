/*
 * Checks how reward bundles are read from JSON: valid lines keep their order and values, broken
 * ones are refused with a message that leads to the fault, and the shipped rewards all load. The
 * first two tests build their JSON in memory and hand it to the parser, while the last goes
 * through the task files and loads each reward they refer to.
 */
#include <string>

#include <gtest/gtest.h>

#include "board/level/LevelFormatException.h"
#include "board/level/WorldLoader.h"
#include "home/tasks/RewardBundleLoader.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using Solvane::Inventory::InventoryBundle;
using Solvane::Inventory::InventoryItemDescription;

// Only a label here, since the text comes from memory. The parser puts it into its error messages,
// where the refusal test looks for it.
constexpr const char* FILE_NAME = "Inventory/test.json";

// The text must be well-formed JSON. A syntax error is thrown by the JSON library before the
// loader runs, and the refusal test does not catch that type.
InventoryBundle Parse(const std::string& text) {
    return RewardBundleLoader::Parse(nlohmann::ordered_json::parse(text), FILE_NAME);
}

// The type and quantity are inserted as they are, so a caller adds the quotes of a string itself,
// while the icon is quoted here. "\"Claw\"" and "2" give {"itemType": "Claw", "quantity": 2, ...}.
std::string Line(const std::string& type, const std::string& quantity,
                 const std::string& icon = "Sprites/Tasks/RewardClaw") {
    return R"({"itemType": )" + type + R"(, "quantity": )" + quantity + R"(, "icon": ")" + icon +
           R"("})";
}

class RewardBundleLoaderTest : public ::testing::Test {
protected:
    // Icons are checked against the resources, so the roots have to be in place even for bundles
    // built in memory.
    solvane::testing::ScopedResourceRoots roots;
};

TEST_F(RewardBundleLoaderTest, ReadsEveryLineInOrder) {
    const InventoryBundle bundle =
        Parse(R"({"itemDescriptions": [)" + Line("\"Claw\"", "2") + ", " +
              Line("\"LaserGun\"", "1") + ", " + Line("\"Claw\"", "0") + "]}");
    // Two lines of the same kind stay separate and are not added up, and a quantity of 0 is
    // accepted.
    EXPECT_EQ(bundle.ItemDescriptions(), (std::vector<InventoryItemDescription>{
                                             {IGPUType::Claw, 2, "Sprites/Tasks/RewardClaw"},
                                             {IGPUType::LaserGun, 1, "Sprites/Tasks/RewardClaw"},
                                             {IGPUType::Claw, 0, "Sprites/Tasks/RewardClaw"}}));
}

TEST_F(RewardBundleLoaderTest, RefusesABrokenRewardNamingItsField) {
    struct Case {
        const char* name;
        std::string text;
        std::string field;
    };
    // In the cases built from a line, just one value is wrong and the others are valid, so the
    // refusal can come only from the field named. The path counts lines from 0.
    const Case cases[] = {
        {"a negative quantity", R"({"itemDescriptions": [)" + Line("\"Claw\"", "-1") + "]}",
         "itemDescriptions[0].quantity"},
        {"an absurd quantity", R"({"itemDescriptions": [)" + Line("\"Claw\"", "100000") + "]}",
         "itemDescriptions[0].quantity"},
        {"a kind nothing grants", R"({"itemDescriptions": [)" + Line("\"Eclipse\"", "1") + "]}",
         "itemDescriptions[0].itemType"},
        {"no kind", R"({"itemDescriptions": [)" + Line("\"None\"", "1") + "]}",
         "itemDescriptions[0].itemType"},
        {"an unknown kind", R"({"itemDescriptions": [)" + Line("\"Hammer\"", "1") + "]}",
         "itemDescriptions[0].itemType"},
        {"a missing icon",
         R"({"itemDescriptions": [)" + Line("\"Claw\"", "1", "Sprites/Tasks/NoSuchIcon") + "]}",
         "itemDescriptions[0].icon"},
        {"an icon outside the resources",
         R"({"itemDescriptions": [)" + Line("\"Claw\"", "1", "../secret") + "]}",
         "itemDescriptions[0].icon"},
        {"a misspelt field", R"({"itemDescription": []})", ""},
        {"lines that are no list", R"({"itemDescriptions": {}})", "itemDescriptions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Parse(c.text);
            // Reached only when the parser did not throw, which means the broken bundle got
            // through.
            ADD_FAILURE() << "accepted";
        } catch (const LevelFormatException& refused) {
            // The message has to name both the file and the field, so that whoever edits the data
            // can find the place.
            const std::string message = refused.what();
            EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

TEST_F(RewardBundleLoaderTest, EveryShippedTaskRewardLoadsWithAtLeastOneUnit) {
    int rewards = 0;
    for (const std::string& id : WorldLoader::ListTaskIds()) {
        SCOPED_TRACE(id);
        const auto task = WorldLoader::LoadTask(id);
        // A reward is optional, so a task without one is passed over and not counted.
        if (!task->RewardInventoryBundle())
            continue;
        ++rewards;
        const InventoryBundle bundle = RewardBundleLoader::Load(*task->RewardInventoryBundle());
        // Sums over the whole bundle because single lines may be 0: quantities of 0 and 2 pass,
        // while a lone 0 fails.
        int units = 0;
        for (const InventoryItemDescription& line : bundle.ItemDescriptions())
            units += line.Quantity();
        EXPECT_GT(units, 0);
    }
    // Without this count the test would also pass if no task were listed or none had a reward.
    EXPECT_GT(rewards, 0) << "the shipped tasks give rewards";
}

}  // namespace
