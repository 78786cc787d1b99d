/*
 * Checks that CachedList loads its elements from a stored JSON object with one array named list,
 * and writes the whole list back after a change. The tests follow three things together: the
 * elements in memory, the raw text in the store, and the number of saves counted by the fixture's
 * storage service. Failed calls must leave all three alone, and text that cannot be loaded must
 * give an empty list, a report and a backup.
 */
#include "foundation/cache/CachedList.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/foundation/cache/CacheFixture.h"

namespace {

using Names = std::vector<std::string>;

constexpr const char* KEY = "TASKDATA";

class CachedListTest : public CacheFixture {};

TEST_F(CachedListTest, StoredTextsLoadAsTheirElementsOrAReportedEmptyList) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        Names elements;
        bool set;
        bool reported;
    };
    // A null element loads as an empty string, but a number among strings rejects the whole text,
    // so the "a" before it is lost from the list as well. An object without the array counts as a
    // set, empty list.
    const Case cases[] = {
        {"absent", std::nullopt, {}, false, false},
        {"current form", R"({"list":["a","b"]})", {"a", "b"}, true, false},
        {"empty list", R"({"list":[]})", {}, true, false},
        {"empty object", "{}", {}, true, false},
        {"null element", R"({"list":["a",null]})", {"a", ""}, true, false},
        {"not JSON", "a,b", {}, false, true},
        {"a bare array", R"(["a","b"])", {}, false, true},
        {"list not an array", R"({"list":"a"})", {}, false, true},
        {"an element of the wrong type", R"({"list":["a",1]})", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share the store and the reporter, so each starts without the last one's text,
        // backup and reports.
        engine::PlayerPrefs::DeleteAll();
        reports->breadcrumbs.clear();
        reports->handled.clear();
        if (c.stored)
            Store(KEY, *c.stored);

        CachedList<std::string> list(KEY);
        // ToArray is the first use and does the loading that the checks below look at.
        EXPECT_EQ(list.ToArray(), c.elements);
        EXPECT_EQ(list.HasSetValue(), c.set);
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

TEST_F(CachedListTest, WritesTheElementsInOrder) {
    CachedList<std::string> tasks(KEY);
    EXPECT_EQ(tasks.Count(), 0u);
    EXPECT_FALSE(Stored(KEY));  // untouched until the first change
    tasks.Add("a");
    tasks.Add("b");
    EXPECT_EQ(Stored(KEY), R"({"list":["a","b"]})");
    tasks.Clear();
    EXPECT_EQ(Stored(KEY), R"({"list":[]})");

    CachedList<int> numbers("numbers");
    // Element types keep their JSON form: numbers stay bare and bools become true and false.
    numbers.AddRange(std::vector{3, -1, 0});
    EXPECT_EQ(Stored("numbers"), R"({"list":[3,-1,0]})");
    CachedList<bool> bits("bits");
    bits.AddRange(std::array{true, false});
    EXPECT_EQ(Stored("bits"), R"({"list":[true,false]})");
    EXPECT_TRUE(bits.At(0));
}

// The list goes [a], [b,a], [b,a,c], [b,a2,c], [b,a2,c,d,e], [b,x,a2,c,d,e], [x,a2,c,d,e] and
// [x,d,e]. That is eight calls and eight saves, so a range is saved once and not per element.
TEST_F(CachedListTest, EveryChangeSavesAndReadersDoNot) {
    CachedList<std::string> list(KEY);
    list.Add("a");
    list.Insert(0, "b");
    list.Insert(2, "c");
    list.Set(1, "a2");
    list.AddRange(Names{"d", "e"});
    list.InsertRange(1, Names{"x"});
    list.RemoveAt(0);
    list.RemoveRange(1, 2);
    EXPECT_EQ(storage->Saves(KEY), 8);
    EXPECT_EQ(list.ToArray(), (Names{"x", "d", "e"}));
    EXPECT_EQ(Stored(KEY), R"({"list":["x","d","e"]})");

    EXPECT_EQ(list.At(1), "d");
    EXPECT_EQ(list.IndexOf("e"), 2);
    EXPECT_EQ(list.IndexOf("zz"), -1);
    EXPECT_TRUE(list.Contains("x"));
    EXPECT_FALSE(list.IsReadOnly());
    Names seen(list.begin(), list.end());
    EXPECT_EQ(seen, (Names{"x", "d", "e"}));
    EXPECT_EQ(storage->Saves(KEY), 8);
    EXPECT_EQ(storage->Reads(KEY), 1);
}

TEST_F(CachedListTest, RemoveSavesOnlyWhenAnElementWentAway) {
    CachedList<std::string> list(KEY);
    list.AddRange(Names{"a", "b", "a"});
    const int saves = storage->Saves(KEY);
    // Unlike CachedDictionary, which saves even when the key to remove is missing, the list writes
    // nothing here.
    EXPECT_FALSE(list.Remove("z"));
    EXPECT_EQ(storage->Saves(KEY), saves);
    EXPECT_TRUE(list.Remove("a"));  // the first one
    EXPECT_EQ(storage->Saves(KEY), saves + 1);
    EXPECT_EQ(Stored(KEY), R"({"list":["b","a"]})");
}

// With three elements, reading, setting and removing accept indices 0 to 2, while inserting also
// accepts 3, the end.
TEST_F(CachedListTest, IndicesOutOfRangeFailBeforeAnythingChanges) {
    CachedList<int> list("numbers");
    list.AddRange(std::vector{1, 2, 3});
    const int saves = storage->Saves("numbers");
    EXPECT_THROW(list.At(3), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list.Set(3, 0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(3), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list.Insert(4, 0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list.InsertRange(4, std::vector{0}), engine::ArgumentOutOfRangeException);
    // Start 2 with count 2 would end at 4, past the third element. The next call fails on its
    // start alone, although it would remove nothing.
    EXPECT_THROW(list.RemoveRange(2, 2), engine::ArgumentException);
    EXPECT_THROW(list.RemoveRange(4, 0), engine::ArgumentException);
    EXPECT_EQ(storage->Saves("numbers"), saves);
    EXPECT_EQ(list.ToArray(), (std::vector{1, 2, 3}));

    list.Insert(3, 4);  // at the end is in range
    // The list now has four elements, so start 4 is its end, and an empty range there is allowed.
    list.RemoveRange(4, 0);
    EXPECT_EQ(list.ToArray(), (std::vector{1, 2, 3, 4}));
}

// Room is checked before anything is copied: two elements from index 2 need four slots, so the
// target of three stays all zeros. CachedDictionary instead fills what fits and then throws.
TEST_F(CachedListTest, CopyToNeedsRoomForEveryElement) {
    CachedList<int> list("numbers");
    list.AddRange(std::vector{1, 2});
    std::array<int, 3> room{};
    list.CopyTo(room, 1);
    EXPECT_EQ(room, (std::array{0, 1, 2}));
    std::array<int, 3> tight{};
    EXPECT_THROW(list.CopyTo(tight, 2), engine::ArgumentException);
    EXPECT_THROW(list.CopyTo(tight, 7), engine::ArgumentException);
    EXPECT_EQ(tight, (std::array{0, 0, 0}));
}

TEST_F(CachedListTest, ToArrayIsACopyAndAddRangeTakesTheListItself) {
    CachedList<std::string> list(KEY);
    list.AddRange(Names{"a", "b"});
    Names copy = list.ToArray();
    copy.push_back("c");
    EXPECT_EQ(list.Count(), 2u);
    // The source is the list being grown. Reading it while its storage moves would use invalid
    // iterators, so the result must be the old elements exactly twice.
    list.AddRange(list);
    EXPECT_EQ(list.ToArray(), (Names{"a", "b", "a", "b"}));
}

TEST_F(CachedListTest, ElementsSurviveReopeningTheStore) {
    const auto file = app->PersistentDataPath() / engine::SqlitePrefsStore::FILE_NAME;
    {
        engine::ScopedPrefsStore scoped(engine::SqlitePrefsStore::Open(file).store);
        // The temporary list is gone after this statement, so the elements last only because
        // AddRange saves at once.
        CachedList<std::string>(KEY).AddRange(Names{"task-1", "task-2"});
    }
    // Opens the file a second time after the first store has gone out of scope; a new CachedList
    // then has to load from it.
    engine::ScopedPrefsStore scoped(engine::SqlitePrefsStore::Open(file).store);
    CachedList<std::string> reopened(KEY);
    EXPECT_EQ(reopened.ToArray(), (Names{"task-1", "task-2"}));
    EXPECT_TRUE(reopened.HasSetValue());
}

}  // namespace
