/*
 * Checks that CachedDictionary loads its entries from one stored JSON text on first use and writes
 * the whole map back on a change. The text holds two parallel lists, _keys and _values, paired by
 * position. The tests plant or read the raw text through the fixture's Store and Stored, and use
 * the counting service to see how often the dictionary touches storage. Text that cannot be loaded
 * must give an empty map, a report and a backup copy under a second key.
 */
#include "foundation/cache/CachedDictionary.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/foundation/cache/CacheFixture.h"

namespace {

// Stored by number, so Claw is written as 1 and LaserGun as 2; changing these values would change
// the meaning of stored keys.
enum class IGPUType { None = 0, Claw = 1, LaserGun = 2 };

using Entries = std::vector<std::pair<int, int>>;

// Walks the dictionary in its own order, so comparing the result checks the order as well as the
// content. The walk also triggers the first load.
template <class K, class V>
std::vector<std::pair<K, V>> EntriesOf(CachedDictionary<K, V>& dictionary) {
    std::vector<std::pair<K, V>> entries;
    for (const auto& [key, value] : dictionary)
        entries.emplace_back(key, value);
    return entries;
}

constexpr const char* KEY = "LevelAnalytics_AttemptsPerLevel";

class CachedDictionaryTest : public CacheFixture {};

TEST_F(CachedDictionaryTest, StoredTextsLoadAsTheirEntriesOrAReportedEmptyMap) {
    // In a row, an empty stored means the key is absent, set is what HasSetValue gives after
    // loading, and reported means that the text was rejected and backed up.
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        Entries entries;
        bool set;
        bool reported;
        int warnings;
    };
    // A lone key or value facing an empty or absent list is paired with a default: [1] and [] give
    // {1, 0}. Other unequal lengths reject the whole text, as with [1,2] and [7]. For a repeated
    // key the first value wins, with one warning per repeat: keys [4,5,4,4] warn twice and keep 4
    // with 1.
    const Case cases[] = {
        {"absent", std::nullopt, {}, false, false, 0},
        {"current form",
         R"({"_keys":[3,1,2],"_values":[30,10,20]})",
         {{3, 30}, {1, 10}, {2, 20}},
         true,
         false,
         0},
        {"empty lists", R"({"_keys":[],"_values":[]})", {}, true, false, 0},
        {"empty object", "{}", {}, true, false, 0},
        {"a key without its value", R"({"_keys":[1],"_values":[]})", {{1, 0}}, true, false, 0},
        {"a value without its key", R"({"_keys":[],"_values":[5]})", {{0, 5}}, true, false, 0},
        {"only keys written", R"({"_keys":[1]})", {{1, 0}}, true, false, 0},
        {"more keys than values", R"({"_keys":[1,2],"_values":[7]})", {}, false, true, 0},
        {"more values than keys", R"({"_keys":[1],"_values":[7,8]})", {}, false, true, 0},
        {"two values, no key", R"({"_keys":[],"_values":[7,8]})", {}, false, true, 0},
        {"duplicate key", R"({"_keys":[4,4],"_values":[1,2]})", {{4, 1}}, true, false, 1},
        {"duplicates keep the first",
         R"({"_keys":[4,5,4,4],"_values":[1,2,3,9]})",
         {{4, 1}, {5, 2}},
         true,
         false,
         2},
        {"not JSON", "IGPUs", {}, false, true, 0},
        {"keys not a list", R"({"_keys":1,"_values":[1]})", {}, false, true, 0},
        {"a key of the wrong type", R"({"_keys":["1"],"_values":[1]})", {}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store and one reporter, so a backup or report left by the previous
        // row would spoil the checks of this one.
        engine::PlayerPrefs::DeleteAll();
        reports->breadcrumbs.clear();
        reports->handled.clear();
        if (c.stored)
            Store(KEY, *c.stored);
        // Opened before the dictionary loads, and anew for each row, so that it counts just this
        // row's warnings.
        engine::ScopedLogCapture log;

        CachedDictionary<int, int> dictionary(KEY);
        // This first use does the loading; the checks below depend on it having run.
        EXPECT_EQ(EntriesOf(dictionary), c.entries);
        EXPECT_EQ(dictionary.HasSetValue(), c.set);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), static_cast<std::size_t>(c.warnings));
        if (c.warnings > 0) {
            EXPECT_TRUE(
                log->Contains(engine::LogLevel::Warning, "Duplicate keys saved. Ignoring second"));
        }
        // Loading must not rewrite the text, not even when it was rejected or held duplicates.
        EXPECT_EQ(Stored(KEY), c.stored);
        if (c.reported) {
            EXPECT_EQ(reports->breadcrumbs, std::vector{ParseBreadcrumb(*c.stored)});
            EXPECT_EQ(reports->handled.size(), 1u);
            EXPECT_EQ(Stored(CachedValue<>::BackupKeyFor(KEY)), c.stored);
        } else {
            EXPECT_TRUE(reports->handled.empty());
            EXPECT_FALSE(Stored(CachedValue<>::BackupKeyFor(KEY)));
        }
    }
}

TEST_F(CachedDictionaryTest, MismatchedListsAreReportedAsAnInvalidOperation) {
    Store(KEY, R"({"_keys":[1,2],"_values":[7]})");
    CachedDictionary<int, int> dictionary(KEY);
    // Count() forces the load, without which there would be no report to look at yet.
    EXPECT_EQ(dictionary.Count(), 0u);
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].type, "InvalidOperationException");
    EXPECT_EQ(reports->handled[0].message, "Key length doesn't matched saved values length");

    // The next change replaces the bad text; the backup keeps it.
    dictionary.Set(9, 1);
    EXPECT_EQ(Stored(KEY), R"({"_keys":[9],"_values":[1]})");
    EXPECT_EQ(Stored(CachedValue<>::BackupKeyFor(KEY)), R"({"_keys":[1,2],"_values":[7]})");
}

TEST_F(CachedDictionaryTest, WritesKeysAndValuesInTheOrderKeysWereFirstAdded) {
    CachedDictionary<IGPUType, int> igpus("IGPUs");
    EXPECT_EQ(igpus.Count(), 0u);
    EXPECT_FALSE(Stored("IGPUs"));  // untouched until the first change

    igpus.Add(IGPUType::Claw, 3);
    igpus.Add(IGPUType::LaserGun, 1);
    EXPECT_EQ(Stored("IGPUs"), R"({"_keys":[1,2],"_values":[3,1]})");
    igpus.Set(IGPUType::Claw, 2);  // replacing keeps the place
    EXPECT_EQ(Stored("IGPUs"), R"({"_keys":[1,2],"_values":[2,1]})");
    igpus.Remove(IGPUType::Claw);
    igpus.Set(IGPUType::Claw, 5);  // added again: at the end
    EXPECT_EQ(Stored("IGPUs"), R"({"_keys":[2,1],"_values":[1,5]})");
    igpus.Clear();
    EXPECT_EQ(Stored("IGPUs"), R"({"_keys":[],"_values":[]})");

    // Text keys need their quotes escaped, and bool values are written as true and false rather
    // than as numbers.
    CachedDictionary<std::string, bool> flags("flags");
    flags.Set("b \"quoted\"", true);
    flags.Set("a", false);
    EXPECT_EQ(Stored("flags"), R"({"_keys":["b \"quoted\"","a"],"_values":[true,false]})");
}

TEST_F(CachedDictionaryTest, EveryChangeSavesAndAFailedChangeSavesNothing) {
    CachedDictionary<int, int> dictionary(KEY);
    dictionary.Add(1, 10);
    dictionary.Set(1, 10);
    dictionary.Add({2, 20});
    // Three calls, three saves: setting key 1 to the value it already has still writes.
    EXPECT_EQ(storage->Saves(KEY), 3);

    // Add refuses an existing key before it changes or saves anything, so the old value 10 stays.
    EXPECT_THROW(dictionary.Add(1, 11), engine::ArgumentException);
    EXPECT_EQ(storage->Saves(KEY), 3);
    EXPECT_EQ(dictionary.At(1), 10);

    EXPECT_FALSE(dictionary.Remove(7));  // a missing key still saves
    EXPECT_EQ(storage->Saves(KEY), 4);
    EXPECT_TRUE(dictionary.Remove(2));
    EXPECT_EQ(storage->Saves(KEY), 5);
    dictionary.Clear();
    EXPECT_EQ(storage->Saves(KEY), 6);
    // The six saves needed one read, since the map stays in memory after the first load.
    EXPECT_EQ(storage->Reads(KEY), 1);
}

TEST_F(CachedDictionaryTest, ReadersLoadOnFirstUseAndActOnTheLiveMap) {
    Store(KEY, R"({"_keys":[1,2],"_values":[10,20]})");
    CachedDictionary<int, int> dictionary(KEY);
    // The constructor does not touch storage; the read comes with ContainsKey below.
    EXPECT_EQ(storage->Reads(KEY), 0);
    EXPECT_TRUE(dictionary.ContainsKey(2));
    EXPECT_FALSE(dictionary.ContainsKey(3));
    EXPECT_EQ(dictionary.At(2), 20);
    EXPECT_THROW(dictionary.At(3), engine::KeyNotFoundException);
    int value = -1;
    EXPECT_TRUE(dictionary.TryGetValue(1, value));
    EXPECT_EQ(value, 10);
    // A failed lookup overwrites the output with the default, so the 10 from the call before
    // becomes 0.
    EXPECT_FALSE(dictionary.TryGetValue(3, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(dictionary.IsReadOnly());

    // Keys() and Values() are views and not copies: both were taken before key 5 was added and
    // still show it.
    auto keys = dictionary.Keys();
    auto values = dictionary.Values();
    dictionary.Set(5, 50);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), (std::vector{1, 2, 5}));
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector{10, 20, 50}));
    EXPECT_EQ(storage->Reads(KEY), 1);
}

TEST_F(CachedDictionaryTest, PairsMatchOnlyWithAnEqualValue) {
    CachedDictionary<int, int> dictionary(KEY);
    dictionary.Set(1, 10);
    const int saves = storage->Saves(KEY);
    EXPECT_FALSE(dictionary.Contains({1, 11}));
    EXPECT_FALSE(dictionary.Contains({2, 10}));
    EXPECT_TRUE(dictionary.Contains({1, 10}));

    // Unlike removal by key, which saves even for a missing key, removing a pair saves only when
    // key and value both match.
    EXPECT_FALSE(dictionary.Remove({1, 11}));
    EXPECT_EQ(storage->Saves(KEY), saves);
    EXPECT_TRUE(dictionary.ContainsKey(1));
    EXPECT_TRUE(dictionary.Remove({1, 10}));
    EXPECT_EQ(storage->Saves(KEY), saves + 1);
    EXPECT_EQ(Stored(KEY), R"({"_keys":[],"_values":[]})");
}

// Copying begins at the given index and checks for room as it goes. With three slots and start 1,
// two entries are written before the third has no place and the call throws, so the target is left
// partly filled.
TEST_F(CachedDictionaryTest, CopyToCopiesWhatFitsThenFails) {
    CachedDictionary<int, int> dictionary(KEY);
    dictionary.Set(1, 10);
    dictionary.Set(2, 20);
    dictionary.Set(3, 30);

    std::array<std::pair<int, int>, 4> room{};
    dictionary.CopyTo(room, 1);
    EXPECT_EQ(room, (std::array<std::pair<int, int>, 4>{{{0, 0}, {1, 10}, {2, 20}, {3, 30}}}));

    std::array<std::pair<int, int>, 3> tight{};
    EXPECT_THROW(dictionary.CopyTo(tight, 1), engine::IndexOutOfRangeException);
    EXPECT_EQ(tight, (std::array<std::pair<int, int>, 3>{{{0, 0}, {1, 10}, {2, 20}}}));
}

TEST_F(CachedDictionaryTest, DuplicatesAreDroppedByTheNextSave) {
    Store(KEY, R"({"_keys":[4,4,6],"_values":[1,2,3]})");
    CachedDictionary<int, int> dictionary(KEY);
    // Changing key 6 writes the whole map, so the second 4 and its value 2 vanish from the text.
    dictionary.Set(6, 4);
    EXPECT_EQ(Stored(KEY), R"({"_keys":[4,6],"_values":[1,4]})");
}

// Nothing has been loaded when SaveToDisk runs. Writing the still empty map at that point would
// wipe the stored entry.
TEST_F(CachedDictionaryTest, SavingBeforeAnyUseKeepsTheStoredEntries) {
    Store(KEY, R"({"_keys":[1],"_values":[10]})");
    CachedDictionary<int, int> dictionary(KEY);
    dictionary.SaveToDisk();
    EXPECT_EQ(Stored(KEY), R"({"_keys":[1],"_values":[10]})");
}

TEST_F(CachedDictionaryTest, EntriesSurviveReopeningTheStore) {
    const auto file = app->PersistentDataPath() / engine::SqlitePrefsStore::FILE_NAME;
    {
        // Takes the place of the fixture's in-memory store for this block. The block ends before
        // the file is opened again, so the entries below can come only from the file.
        engine::ScopedPrefsStore scoped(engine::SqlitePrefsStore::Open(file).store);
        CachedDictionary<IGPUType, int> igpus("IGPUs");
        igpus.Set(IGPUType::LaserGun, 2);
        igpus.Set(IGPUType::Claw, 7);
    }
    engine::ScopedPrefsStore scoped(engine::SqlitePrefsStore::Open(file).store);
    CachedDictionary<IGPUType, int> igpus("IGPUs");
    // LaserGun comes first because it was added first, although its number is higher.
    EXPECT_EQ(EntriesOf(igpus), (std::vector<std::pair<IGPUType, int>>{{IGPUType::LaserGun, 2},
                                                                       {IGPUType::Claw, 7}}));
}

}  // namespace
