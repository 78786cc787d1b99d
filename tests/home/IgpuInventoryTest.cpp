/*
 * Exercises the counts kept for each kind of item through three views of the same change: the
 * count read back, the text stored under CACHE_KEY, and the events announced. The fixture holds
 * one preference store for the whole test, so a second inventory made in a test stands for a
 * restart and sees only what the first one saved. Watch is called after the starting counts are
 * set where those should stay out of the recorded changes. The later tests cover damaged stores,
 * saturation and bundles.
 */
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "home/IgpuInventory.h"
#include "home/IgpuInventoryBundleHelper.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"

using Type = IgpuInventory::IGPUType;
using Change = std::pair<Type, int>;
using ::testing::HasSubstr;

namespace {

using solvane::testing::ExpectThrows;

class IgpuInventoryTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
    }
    // Undoes SetUp in reverse order: the reporter goes back first, then the base fixture is torn
    // down.
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // The raw stored text, bypassing the inventory. No value means the key is absent, which
    // differs from a key that holds an empty string.
    static std::optional<std::string> Stored() {
        if (!engine::PlayerPrefs::HasKey(IgpuInventory::CACHE_KEY))
            return std::nullopt;
        return engine::PlayerPrefs::GetString(IgpuInventory::CACHE_KEY);
    }
    // The handler writes into the fixture, which outlives the inventories that the tests create as
    // locals.
    void Watch(IgpuInventory& inventory) {
        inventory.IgpuInventoryChanged().Add(
            [this](Type type, int count) { changes.emplace_back(type, count); });
    }

    engine::ScopedPrefsStore prefs;
    std::shared_ptr<RecordingErrorReporter> reports;
    std::vector<Change> changes;
};

TEST_F(IgpuInventoryTest, AFreshInstallHasNothingAndStoresNothing) {
    IgpuInventory inventory;
    for (const Type type : {Type::None, Type::Claw, Type::LaserGun, Type::Eclipse})
        EXPECT_EQ(inventory.GetIgpuNum(type), 0);
    // Reading a count of 0 must not create an entry as a side effect.
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(IgpuInventoryTest, GrantingAndSpendingStoresEveryChangeAndAnnouncesIt) {
    IgpuInventory inventory;
    Watch(inventory);
    inventory.IncrementBy(Type::Claw, 3);
    inventory.TryDecrementBy(Type::Claw, 3);

    EXPECT_EQ(inventory.GetIgpuNum(Type::Claw), 0);
    // An event carries the new total, not the amount moved: granting 3 announces 3, and spending 3
    // announces 0.
    EXPECT_EQ(changes, (std::vector<Change>{{Type::Claw, 3}, {Type::Claw, 0}}));
    // An entry of 0 stays.
    EXPECT_EQ(Stored(), R"({"_keys":[1],"_values":[0]})");
}

TEST_F(IgpuInventoryTest, CountsSurviveARestartInTheStoredForm) {
    {
        IgpuInventory inventory;
        inventory.IncrementBy(Type::Claw, 3);
        inventory.IncrementBy(Type::LaserGun, 1);
        // Granting nothing still saves and announces.
        Watch(inventory);
        inventory.IncrementBy(Type::LaserGun, 0);
        EXPECT_EQ(changes, (std::vector<Change>{{Type::LaserGun, 1}}));
    }
    // Keys and values are parallel lists matched by position, with the enum stored as its number:
    // Claw is 1 with a count of 3, LaserGun is 2 with a count of 1.
    EXPECT_EQ(Stored(), R"({"_keys":[1,2],"_values":[3,1]})");

    IgpuInventory restarted;
    EXPECT_EQ(restarted.GetIgpuNum(Type::Claw), 3);
    EXPECT_EQ(restarted.GetIgpuNum(Type::LaserGun), 1);
}

TEST_F(IgpuInventoryTest, RefusedChangesStoreNothingAndAnnounceNothing) {
    IgpuInventory inventory;
    inventory.IncrementBy(Type::LaserGun, 2);
    Watch(inventory);
    // Taken after the valid grant of 2, so the comparison at the end shows that the refusals left
    // the stored text untouched.
    const std::optional<std::string> before = Stored();

    ExpectThrows<engine::ArgumentException>([&] { inventory.TryDecrementBy(Type::LaserGun, 3); },
                                            "Spending more LaserGun than you got.");
    // No Claw was ever granted, so its count is 0 and spending even one is refused.
    ExpectThrows<engine::ArgumentException>([&] { inventory.TryDecrementBy(Type::Claw, 1); },
                                            "Spending more Claw than you got.");
    if (const auto e = ExpectThrows<engine::ArgumentOutOfRangeException>(
            [&] { inventory.IncrementBy(Type::Claw, -1); }, "Positive values here please.")) {
        EXPECT_THAT(e->what(), HasSubstr("Positive values here please."));
    }
    // A negative spend would be a grant.
    EXPECT_THROW(inventory.TryDecrementBy(Type::LaserGun, -5), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(inventory.SetIgpuNum(Type::Claw, -1), engine::ArgumentOutOfRangeException);

    // Five refused calls lie behind this point, and none of them reached the announcing or saving
    // step.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(inventory.GetIgpuNum(Type::LaserGun), 2);
    EXPECT_EQ(inventory.GetIgpuNum(Type::Claw), 0);
}

TEST_F(IgpuInventoryTest, ADamagedStoreReadsAsNothingOwned) {
    struct Case {
        const char* stored;
        int claws;
        int lasers;
    };
    // Two keys against one value cannot be paired, so that whole store reads as empty, including
    // the 4. A negative count spoils only its own entry: the -3 reads as 0 while the 2 beside it
    // is kept.
    const Case cases[] = {
        {"not json at all", 0, 0},
        {R"({"_keys":[1,2],"_values":[4]})", 0, 0},
        {R"({"_keys":[1,2],"_values":[-3,2]})", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetString(IgpuInventory::CACHE_KEY, c.stored);
        IgpuInventory inventory;
        EXPECT_EQ(inventory.GetIgpuNum(Type::Claw), c.claws);
        EXPECT_EQ(inventory.GetIgpuNum(Type::LaserGun), c.lasers);
        // Spending what the damaged store seemed to hold is refused.
        EXPECT_THROW(inventory.TryDecrementBy(Type::Claw, 1), engine::ArgumentException);
        engine::PlayerPrefs::DeleteAll();
    }
}

}  // namespace

namespace {

// A reward on top of an almost full count keeps the largest count instead of wrapping to
// a debt or failing the grant, and the next reward after it still goes through.
TEST_F(IgpuInventoryTest, ACountSaturatesAtTheLargestInt) {
    constexpr int LARGEST = std::numeric_limits<int>::max();
    IgpuInventory inventory;
    // Starts one below the limit, so that adding 5 would overflow an int. The second grant then
    // starts from a count that is already full.
    inventory.SetIgpuNum(Type::Claw, LARGEST - 1);
    Watch(inventory);
    inventory.IncrementBy(Type::Claw, 5);
    inventory.IncrementBy(Type::Claw, LARGEST);
    EXPECT_EQ(changes, (std::vector<Change>{{Type::Claw, LARGEST}, {Type::Claw, LARGEST}}));

    // A second inventory on the same store shows that the capped count was saved, not just held in
    // memory.
    IgpuInventory reopened;
    EXPECT_EQ(reopened.GetIgpuNum(Type::Claw), LARGEST);
    reopened.TryDecrementBy(Type::Claw, 1);
    EXPECT_EQ(reopened.GetIgpuNum(Type::Claw), LARGEST - 1);
}

// A bundle grants line by line in its order; a line with a negative quantity stops the
// grant there, keeping what came before it.
TEST_F(IgpuInventoryTest, ABundleGrantsEachLineInOrderUntilABadOne) {
    using Solvane::Inventory::IgpuInventoryBundleHelper;
    using Solvane::Inventory::InventoryBundle;
    using Line = Solvane::Inventory::InventoryItemDescription;
    IgpuInventory inventory;
    inventory.SetIgpuNum(Type::Claw, 1);
    Watch(inventory);

    IgpuInventoryBundleHelper::IncrementAll(
        inventory, InventoryBundle({Line(Type::Claw, 2, "claw"), Line(Type::LaserGun, 1, "laser"),
                                    Line(Type::Claw, 4, "claw")}));
    // Claw starts at 1, so its lines announce 1 + 2 = 3 and later 3 + 4 = 7. The two Claw lines
    // are not merged, and the LaserGun line between them keeps its place.
    EXPECT_EQ(changes,
              (std::vector<Change>{{Type::Claw, 3}, {Type::LaserGun, 1}, {Type::Claw, 7}}));

    changes.clear();
    EXPECT_THROW(IgpuInventoryBundleHelper::IncrementAll(
                     inventory, InventoryBundle({Line(Type::LaserGun, 2, "laser"),
                                                 Line(Type::Claw, -3, "claw"),
                                                 Line(Type::LaserGun, 5, "laser")})),
                 engine::ArgumentOutOfRangeException);
    // Only the first line took effect, raising LaserGun from 1 to 3. The throw at the Claw line
    // leaves Claw at 7 and the last line's 5 ungranted, with no rollback of the first.
    EXPECT_EQ(changes, (std::vector<Change>{{Type::LaserGun, 3}}));
    EXPECT_EQ(inventory.GetIgpuNum(Type::Claw), 7);

    // An empty bundle grants nothing.
    changes.clear();
    IgpuInventoryBundleHelper::IncrementAll(inventory, InventoryBundle());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
