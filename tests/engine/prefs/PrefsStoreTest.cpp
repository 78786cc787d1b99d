// Behaviour every preference store shares, run against the in-memory store and
// the SQLite store (which is closed and opened again where the test says Reopen).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

using engine::IPrefsStore;
using engine::PrefValue;
using engine::SqlitePrefsStore;

enum class StoreType { Memory, Sqlite };

// GoogleTest finds this function by argument lookup, so it must stay in the namespace of
// StoreType. Without it a failure would show the parameter as a number or raw bytes.
void PrintTo(StoreType type, std::ostream* out) {
    *out << (type == StoreType::Memory ? "memory store" : "SQLite store");
}

// Runs each test once per store type. Tests go through Store() and call Reopen() where they want
// to see what survives a close.
class PrefsStoreTest : public ::testing::TestWithParam<StoreType> {
protected:
    // The first Reopen is what creates the store. If its ASSERT fails here, GoogleTest skips the
    // test body.
    void SetUp() override { Reopen(); }

    IPrefsStore& Store() { return *_store; }

    // The memory store stays as it is; the SQLite store is closed and read back
    // from its file.
    void Reopen() {
        // Dropped before the new one is opened, so the SQLite store is closed and its values must
        // come back from the file. The memory store survives this because `_memory` holds a second
        // reference.
        _store.reset();
        if (GetParam() == StoreType::Memory) {
            if (!_memory)
                _memory = std::make_shared<engine::MemoryPrefsStore>();
            _store = _memory;
            return;
        }
        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(_folder / "prefs.db");
        ASSERT_EQ(opened.outcome, SqlitePrefsStore::Outcome::Opened) << opened.error;
        _store = std::move(opened.store);
    }

    // Declared first and therefore destroyed last: the store closes its file before the folder is
    // removed.
    prefs_test::TempFolder _folder;
    std::shared_ptr<IPrefsStore> _memory;
    std::shared_ptr<IPrefsStore> _store;
};

// Picks the setter from the type the variant holds, so a table of values can drive the three kinds
// through one call.
void Set(IPrefsStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value))
        return store.SetFloat(key, *real);
    store.SetString(key, std::get<std::string>(value));
}

// Reads `key` as the kind of `expected`, with a default that is never expected.
void ExpectHolds(const IPrefsStore& store, const std::string& key, const PrefValue& expected) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store.HasKey(key));
    if (const auto* number = std::get_if<std::int32_t>(&expected)) {
        // The default is 7, or 8 when 7 is the expected value, so a missing key can never pass as
        // a match.
        EXPECT_EQ(store.GetInt(key, *number == 7 ? 8 : 7), *number);
    } else if (const auto* real = std::get_if<float>(&expected)) {
        float read = store.GetFloat(key, 12345.0f);
        // NaN compares unequal even to itself, so only its being NaN is checked and not its bits.
        if (std::isnan(*real)) {
            EXPECT_TRUE(std::isnan(read)) << read;
        } else {  // bit for bit, so -0 stays -0
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*real))
                << read << " != " << *real;
        }
    } else {
        EXPECT_EQ(store.GetString(key, "<default>"), std::get<std::string>(expected));
    }
}

// The type held by `value` decides which setter and getter are used for the key.
struct RoundTrip {
    const char* key;
    PrefValue value;
};

// Edge values of each kind: both ends of the int range, floats that a detour through decimal text
// could change, and strings that are empty, very long or hold multi-byte characters.
const RoundTrip ROUND_TRIPS[] = {
    {"int zero", 0},
    {"int negative", -1},
    {"int min", std::numeric_limits<std::int32_t>::min()},
    {"int max", std::numeric_limits<std::int32_t>::max()},
    {"float third", 1.0f / 3.0f},
    {"float negative zero", -0.0f},
    {"float max", std::numeric_limits<float>::max()},
    {"float subnormal", std::numeric_limits<float>::denorm_min()},
    {"float infinity", std::numeric_limits<float>::infinity()},
    {"float minus infinity", -std::numeric_limits<float>::infinity()},
    {"float nan", std::numeric_limits<float>::quiet_NaN()},
    {"string empty", std::string()},
    {"string json", std::string(R"({"score": 12, "name": "Ann"})")},
    {"string long", std::string(200000, 'x')},
    {"string unicode", std::string("h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x8E\xB2")},
};

// The whole table is written before anything is read, so an entry that disturbs another one shows
// up. The first pass reads through the writing store, the second after a reopen.
TEST_P(PrefsStoreTest, EveryKindRoundTripsAcrossReopen) {
    for (const auto& trip : ROUND_TRIPS)
        Set(Store(), trip.key, trip.value);
    for (const auto& trip : ROUND_TRIPS)
        ExpectHolds(Store(), trip.key, trip.value);

    Reopen();
    for (const auto& trip : ROUND_TRIPS)
        ExpectHolds(Store(), trip.key, trip.value);
}

TEST_P(PrefsStoreTest, ReadingAnotherKindGivesTheDefault) {
    Store().SetInt("int", 5);
    Store().SetFloat("float", 2.5f);
    // The text "7" would parse as a number, yet GetInt must still give its default: kinds are
    // never converted.
    Store().SetString("string", "7");
    // The last set decides the kind, whatever the key held before.
    Store().SetInt("changed", 1);
    Store().SetString("changed", "one");

    // The Reopen at the end of the first pass is what makes the second pass read from the reopened
    // store.
    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after reopen" : "before reopen");
        EXPECT_FLOAT_EQ(Store().GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Store().GetString("int", "d"), "d");
        EXPECT_EQ(Store().GetInt("float", -1), -1);
        EXPECT_EQ(Store().GetString("float", "d"), "d");
        EXPECT_EQ(Store().GetInt("string", -1), -1);
        EXPECT_FLOAT_EQ(Store().GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(Store().GetInt("changed", -1), -1);
        EXPECT_EQ(Store().GetString("changed", "d"), "one");
        // A key of another kind is still there.
        EXPECT_TRUE(Store().HasKey("int"));
        EXPECT_FALSE(Store().HasKey("missing"));
        EXPECT_EQ(Store().GetInt("missing", 42), 42);
        Reopen();
    }
}

TEST_P(PrefsStoreTest, DeleteKeyAndDeleteAllRemoveForGood) {
    Store().SetInt("a", 1);
    Store().SetString("b", "two");
    Store().SetFloat("c", 3.0f);
    Store().DeleteKey("a");
    // Deleting an unknown key must do nothing and leave the other keys alone.
    Store().DeleteKey("never set");
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetInt("a", -1), -1);
    EXPECT_TRUE(Store().HasKey("b"));

    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetString("b", ""), "two");

    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_FALSE(Store().HasKey("c"));
    // Set after DeleteAll and checked after the reopen, so a delete-all that also swallows later
    // writes, or is applied after them, would be noticed.
    Store().SetInt("after", 9);

    Reopen();
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_FALSE(Store().HasKey("c"));
    EXPECT_EQ(Store().GetInt("after", 0), 9);
}

// The last argument gives the suffix of the test names, as in
// Stores/PrefsStoreTest.DeleteKeyAndDeleteAllRemoveForGood/Sqlite. Such a suffix may hold just
// letters, digits and underscores, so the text from PrintTo, with its space, would not do.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreTest,
                         ::testing::Values(StoreType::Memory, StoreType::Sqlite),
                         [](const auto& info) {
                             return info.param == StoreType::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
