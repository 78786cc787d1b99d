/*
 * Drives CachedValue from stored text to typed value and back, and checks what it leaves in the
 * preference store. A test seeds text with Store, builds a CachedValue on the same key, and lets
 * the first Value or HasSetValue call load it. The expectations then look at the value, its flags,
 * the raw text from Stored, the call counts in storage and the errors gathered in reports. Those
 * last two and the store build up during a test, so tables that check them clear them between
 * rows.
 */
#include "foundation/cache/CachedValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "foundation/cache/SerializableBool.h"
#include "foundation/cache/SerializableDecimal.h"
#include "foundation/cache/SerializableFloat.h"
#include "foundation/cache/SerializableInt.h"
#include "foundation/time/SerializableTime.h"
#include "tests/foundation/cache/CacheFixture.h"
#include "tests/foundation/time/ScopedTimeZone.h"
#include "tests/support/ExpectThrows.h"

namespace cache_test {

// A type that writes nothing, so it cannot be saved.
struct NoFields {
    static constexpr auto SerializedFields() { return std::tuple{}; }
};

struct Outer {
    struct Inner {
        // The save error for this type ends with exactly this text, plus sign included. NoFields
        // has no such constant and is still named in its own error, so the constant is optional.
        static constexpr const char* TYPE_NAME = "cache_test.Outer+Inner";
        static constexpr auto SerializedFields() { return std::tuple{}; }
    };
};

// The gap at 2 matters: Gold is written as 3, which shows that the stored number is the
// enumerator's value and not its position.
enum class Tier { Bronze = 1, Gold = 3 };

// Mixes the member kinds that one stored object can hold: number, text, list, enum, wrapped flag
// and wrapped time. A stored text may name just some of them; one holding only "seen" still loads.
struct Record {
    int level = 0;
    std::string name;
    std::vector<int> scores;
    Tier tier = Tier::Bronze;
    SerializableBool flag;
    DateTimeUtility::SerializableTime seen;

    // The order here is the order of the members in the written text, and the quoted names are the
    // stored names. Changing either breaks the byte-for-byte test, and a renamed member would no
    // longer match text saved earlier.
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("level", &Record::level),   JsonField("name", &Record::name),
                          JsonField("scores", &Record::scores), JsonField("tier", &Record::tier),
                          JsonField("flag", &Record::flag),     JsonField("seen", &Record::seen)};
    }
};

}  // namespace cache_test

namespace {

using solvane::testing::ExpectThrows;

using cache_test::Record;
using CachedInt = CachedValue<SerializableInt>;

constexpr const char* KEY = "score";

class CachedValueTest : public CacheFixture {};

// Three outcomes are told apart. Absent or empty text gives the default quietly, a parsed object
// counts as set even when it yields 0, and text that fails gives the default with a report and a
// backup copy.
TEST_F(CachedValueTest, StoredTextsReadAsTheirValueOrTheReportedDefault) {
    struct Case {
        const char* name;
        // Without a value the key is not written at all, which differs from storing an empty
        // string. The same optional is compared with Stored afterwards, so an absent key must
        // still be absent after the reads.
        std::optional<std::string> stored;
        int value;
        bool set;
        bool reported;
    };
    // The value alone cannot judge some rows. 4294967296 is 2 to the power 32, so cutting it down
    // to 32 bits would also give 0; only the cleared set flag and the report show that it was
    // refused. Likewise "{}" and a null member give 0 but count as set.
    const Case cases[] = {
        {"absent", std::nullopt, 0, false, false},
        {"empty text", "", 0, false, false},
        {"current form", R"({"_value":12})", 12, true, false},
        {"former name", R"({"value":12})", 12, true, false},
        {"current name wins over former", R"({"value":12,"_value":3})", 3, true, false},
        {"unknown members ignored", R"({"other":[1,{"a":2}],"_value":-5})", -5, true, false},
        {"empty object", "{}", 0, true, false},
        {"null member", R"({"_value":null})", 0, true, false},
        {"not JSON", "not json", 0, false, true},
        {"cut short", R"({"_value":1)", 0, false, true},
        {"JSON array", "[12]", 0, false, true},
        {"JSON number", "12", 0, false, true},
        {"text where a number goes", R"({"_value":"12"})", 0, false, true},
        {"fraction", R"({"_value":12.5})", 0, false, true},
        {"too large", R"({"_value":4294967296})", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wipe also removes the backup of the row before. A backup is not overwritten once it
        // exists, so a leftover from "not JSON" would fail the backup check of "cut short".
        engine::PlayerPrefs::DeleteAll();
        reports->breadcrumbs.clear();
        reports->handled.clear();
        if (c.stored)
            Store(KEY, *c.stored);

        CachedInt cached(KEY);
        EXPECT_EQ(cached.Value().Value(), c.value);
        EXPECT_EQ(cached.HasSetValue(), c.set);
        EXPECT_EQ(cached.Value().Value(), c.value);  // no second report below

        EXPECT_EQ(Stored(KEY), c.stored);  // reading never rewrites the value
        if (c.reported) {
            // Comparing the whole list also fixes the count: one breadcrumb after Value,
            // HasSetValue and Value again, so a failed load is not tried a second time.
            EXPECT_EQ(reports->breadcrumbs, std::vector{ParseBreadcrumb(*c.stored)});
            ASSERT_EQ(reports->handled.size(), 1u);
            EXPECT_EQ(reports->handled[0].type, "MalformedJsonException");
            EXPECT_EQ(Stored(CachedInt::BackupKeyFor(KEY)), c.stored);
        } else {
            EXPECT_TRUE(reports->breadcrumbs.empty());
            EXPECT_TRUE(reports->handled.empty());
            EXPECT_FALSE(Stored(CachedInt::BackupKeyFor(KEY)));
        }
    }
}

// A default of 0 and a saved 0 look alike through Value. HasSetValue and the stored text tell them
// apart, and reading an absent key must not create it.
TEST_F(CachedValueTest, AFreshInstallReadsZeroUntilAZeroIsWritten) {
    CachedInt cached(KEY);
    EXPECT_FALSE(cached.HaveReadFromDisk());
    EXPECT_EQ(cached.Value().Value(), 0);
    EXPECT_TRUE(cached.HaveReadFromDisk());
    EXPECT_FALSE(cached.HasSetValue());
    EXPECT_FALSE(Stored(KEY));

    // Writing a value equal to the current one is still a write: it saves and turns the set flag
    // on.
    cached.SetValue(0);
    EXPECT_TRUE(cached.HasSetValue());
    EXPECT_EQ(Stored(KEY), R"({"_value":0})");
}

// HasSetValue may trigger the load itself. A miss is remembered just like a hit, so asking twice
// about "missing" costs one read.
TEST_F(CachedValueTest, HasSetValueReadsTheStoreOnlyWhenNothingIsKnownYet) {
    Store(KEY, R"({"_value":4})");
    CachedInt cached(KEY);
    EXPECT_EQ(storage->Reads(KEY), 0);  // the constructor reads nothing
    EXPECT_TRUE(cached.HasSetValue());
    EXPECT_TRUE(cached.HaveReadFromDisk());
    EXPECT_EQ(cached.Value().Value(), 4);
    EXPECT_TRUE(cached.HasSetValue());
    EXPECT_EQ(storage->Reads(KEY), 1);

    CachedInt missing("missing");
    EXPECT_FALSE(missing.HasSetValue());
    EXPECT_FALSE(missing.HasSetValue());
    EXPECT_EQ(storage->Reads("missing"), 1);
}

// After the first load the object answers from its own copy. Changes made to the store by others
// stay unseen until a forced reload.
TEST_F(CachedValueTest, ReadsTheStoreOnceAndSavesOnEveryWrite) {
    Store(KEY, R"({"_value":1})");
    CachedInt cached(KEY);
    EXPECT_EQ(cached.Value().Value(), 1);
    EXPECT_EQ(cached.Value().Value(), 1);
    EXPECT_EQ(storage->Reads(KEY), 1);

    // Another writer changes the store: this object keeps its copy.
    Store(KEY, R"({"_value":9})");
    EXPECT_EQ(cached.Value().Value(), 1);

    // No comparison with the old value takes place, so two equal writes count as two saves. The 9
    // from the other writer is overwritten, as the last save wins.
    cached.SetValue(5);
    cached.SetValue(5);
    EXPECT_EQ(storage->Saves(KEY), 2);
    EXPECT_EQ(Stored(KEY), R"({"_value":5})");
    EXPECT_EQ(storage->Reads(KEY), 1);
}

// A write replaces the whole value, so the old text is not needed first. SetValue marks the object
// as read; otherwise the later Value call would go to the store.
TEST_F(CachedValueTest, AWriteBeforeAnyReadReplacesTheStoredTextUnread) {
    Store(KEY, R"({"_value":1})");
    CachedInt cached(KEY);
    cached.SetValue(8);
    EXPECT_EQ(storage->Reads(KEY), 0);
    EXPECT_EQ(Stored(KEY), R"({"_value":8})");
    EXPECT_TRUE(cached.HaveReadFromDisk());
    EXPECT_TRUE(cached.HasSetValue());
    EXPECT_EQ(cached.Value().Value(), 8);
    EXPECT_EQ(storage->Reads(KEY), 0);
}

TEST_F(CachedValueTest, ForcedReloadReplacesTheValueAndItsFlags) {
    Store(KEY, R"({"_value":1})");
    CachedInt cached(KEY);
    EXPECT_EQ(cached.Value().Value(), 1);

    Store(KEY, R"({"_value":2})");
    // The value was loaded by the Value call above, so the plain call keeps 1 although the store
    // already holds 2.
    cached.LoadFromDisk();  // not forced: nothing happens
    EXPECT_EQ(cached.Value().Value(), 1);
    cached.LoadFromDisk(true);
    EXPECT_EQ(cached.Value().Value(), 2);
    EXPECT_TRUE(cached.HasSetValue());

    // A forced reload of a deleted key falls back to the default and clears the set flag instead
    // of keeping the 2 from before.
    engine::PlayerPrefs::DeleteKey(KEY);
    cached.LoadFromDisk(true);
    EXPECT_EQ(cached.Value().Value(), 0);
    EXPECT_FALSE(cached.HasSetValue());
}

// MutableValue hands out the held value for direct changes, which CachedValue does not save by
// itself. The store stays empty until SaveToDisk, and a second object then reads the 4 from there
// rather than from this one's memory.
TEST_F(CachedValueTest, SaveToDiskWritesAValueChangedInPlace) {
    CachedValue<Record> cached("PlayerInfo");
    cached.MutableValue().level = 4;
    EXPECT_FALSE(Stored("PlayerInfo"));
    cached.SaveToDisk();
    CachedValue<Record> reopened("PlayerInfo");
    EXPECT_EQ(reopened.Value().level, 4);
}

TEST_F(CachedValueTest, WritesTheCompactTextOfTheValueByteForByte) {
    // Taking the argument by value makes decltype(value) the plain wrapper type, which CachedValue
    // needs as its parameter. The wipe lets the same key serve for each type.
    const auto written = [](auto value) {
        engine::PlayerPrefs::DeleteAll();
        CachedValue<decltype(value)> cached("k");
        cached.SetValue(value);
        return *Stored("k");
    };
    EXPECT_EQ(written(SerializableInt(7)), R"({"_value":7})");
    // The smallest int is built by subtraction because 2147483648 does not fit an int as a
    // literal, and the minus sign is applied only after the literal has its type.
    EXPECT_EQ(written(SerializableInt(-2147483647 - 1)), R"({"_value":-2147483648})");
    EXPECT_EQ(written(SerializableBool(true)), R"({"_value":true})");
    EXPECT_EQ(written(SerializableBool(false)), R"({"_value":false})");
    EXPECT_EQ(written(SerializableFloat(1.5f)), R"({"_value":1.5})");
    // The shortest text that names the float is expected. Widening 0.1f to double first would
    // bring out digits such as 0.10000000149.
    EXPECT_EQ(written(SerializableFloat(0.1f)), R"({"_value":0.1})");
    using Decimal = SerializableDecimal::Decimal;
    // Decimals are stored as quoted text under their own member name. 1/8 ends exactly at 0.125,
    // and -1200 keeps its zeros instead of turning into an exponent form.
    EXPECT_EQ(written(SerializableDecimal(Decimal(1) / Decimal(8))), R"({"valAsString":"0.125"})");
    EXPECT_EQ(written(SerializableDecimal(-Decimal(1200))), R"({"valAsString":"-1200"})");

    Record record;
    record.level = 3;
    record.name = "Jo \"J\"";
    record.scores = {10, 20};
    record.tier = cache_test::Tier::Gold;
    record.flag = true;
    // The 250 milliseconds do not appear in the expected text, since times are stored to the whole
    // second.
    record.seen = DateTime(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(written(record),
              R"({"level":3,"name":"Jo \"J\"","scores":[10,20],"tier":3,"flag":{"_value":true},)"
              R"("seen":{"_serializedTime":"2024-03-05T07:08:09Z"}})");
}

TEST_F(CachedValueTest, DateTimesAreStoredAsIsoTextAndReadBackInUniversalTime) {
    // In this POSIX notation the sign is reversed, so -02 means two hours ahead of universal time.
    // Fixing the zone keeps the "+02:00" below independent of the machine that runs the test.
    ScopedTimeZone zone("XST-02");
    struct Case {
        DateTime written;
        const char* storedTime;
        // Holds only the expected moment. Its own kind is not compared, as Ticks and Kind are
        // checked separately and readKind carries the kind.
        DateTime read;
        DateTimeKind readKind;
    };
    // Local 09:08:09 is stored with its offset of two hours and comes back as 07:08:09 universal
    // time. A time without a kind gets no suffix, so it returns unshifted and still unspecified.
    const Case cases[] = {
        {DateTime(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Utc), "2024-03-05T07:08:09Z",
         DateTime(2024, 3, 5, 7, 8, 9), DateTimeKind::Utc},
        {DateTime(2024, 3, 5, 9, 8, 9, 0, DateTimeKind::Local), "2024-03-05T09:08:09+02:00",
         DateTime(2024, 3, 5, 7, 8, 9), DateTimeKind::Utc},
        {DateTime(2024, 3, 5, 7, 8, 9), "2024-03-05T07:08:09", DateTime(2024, 3, 5, 7, 8, 9),
         DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedTime);
        Record record;
        record.seen = c.written;
        CachedValue<Record>("when").SetValue(record);
        // Searches for the one member instead of comparing the whole text, so the other fields of
        // Record do not matter here.
        EXPECT_NE(Stored("when")->find(std::string(R"("seen":{"_serializedTime":")") +
                                       c.storedTime + "\"}"),
                  std::string::npos);

        CachedValue<Record> reopened("when");
        const DateTime read = reopened.Value().seen.Time();
        EXPECT_EQ(read.Ticks(), c.read.Ticks());
        EXPECT_EQ(read.Kind(), c.readKind);
    }
    EXPECT_TRUE(reports->handled.empty());
}

TEST_F(CachedValueTest, AStoredDateTimeThatDoesNotParseIsReportedOnceOnUse) {
    // Month 13 is wrong as a date but fine as JSON text. The record therefore loads and counts as
    // set, and the fault shows up only in the time wrapper, which gives zero ticks.
    Store("when", R"({"seen":{"_serializedTime":"2024-13-05T07:08:09Z"}})");
    CachedValue<Record> cached("when");
    EXPECT_TRUE(cached.HasSetValue());  // the record itself is fine
    EXPECT_FALSE(cached.Value().seen.IsValid());
    EXPECT_EQ(cached.Value().seen.Time().Ticks(), 0);
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].type, "ArgumentException");
}

// A failed save must change nothing. The error comes before the storage call and before the flags
// are updated, so the old text stays, no save is counted and the object still counts as unread.
TEST_F(CachedValueTest, AValueThatWritesNothingCannotBeSaved) {
    Store("empty", "old");
    CachedValue<cache_test::NoFields> cached("empty");
    ExpectThrows<MalformedJsonException>([&] { cached.SetValue({}); },
                                         "Failed To Parse Json For Type : cache_test.NoFields");
    EXPECT_EQ(Stored("empty"), "old");
    EXPECT_FALSE(cached.HaveReadFromDisk());
    EXPECT_EQ(storage->Saves("empty"), 0);

    CachedValue<cache_test::Outer::Inner> nested("nested");
    // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
    // type. Without the second throw the macro would report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                nested.SaveToDisk();
            } catch (const MalformedJsonException& exception) {
                EXPECT_STREQ(exception.what(),
                             "Failed To Parse Json For Type : cache_test.Outer+Inner");
                throw;
            }
        },
        MalformedJsonException);
}

TEST_F(CachedValueTest, BreadcrumbsQuoteAtMostTheFirst200CharactersOfTheText) {
    // One brace and 499 letters give 500 characters. It opens like an object but does not parse,
    // so the load fails and the text gets quoted.
    const std::string longAscii = "{" + std::string(499, 'x');
    std::string longUtf8 = "[";
    for (int i = 0; i < 300; ++i)
        longUtf8 += "\xC3\xA9";  // é, two bytes each
    struct Case {
        std::string stored;
        std::string quoted;
    };
    // The limit counts characters, not bytes. In the second row 200 characters are the one-byte
    // bracket plus 199 two-byte letters, 399 bytes in all; cutting at 200 bytes would split a
    // letter in half. The third row sits exactly on the limit and is quoted whole.
    const Case cases[] = {
        {longAscii, longAscii.substr(0, 200)},
        {longUtf8, longUtf8.substr(0, 1 + 199 * 2)},
        {std::string(200, '!'), std::string(200, '!')},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        reports->breadcrumbs.clear();
        Store(KEY, c.stored);
        CachedInt cached(KEY);
        EXPECT_EQ(cached.Value().Value(), 0);
        EXPECT_EQ(reports->breadcrumbs, std::vector{ParseBreadcrumb(c.quoted)});
        // The backup keeps the whole text.
        EXPECT_EQ(Stored(CachedInt::BackupKeyFor(KEY)), c.stored);
    }
}

// The backup slot keeps the earliest broken text. Neither a good save nor a later failure replaces
// it, so the first damaged data can still be recovered.
TEST_F(CachedValueTest, TheFirstUnparsableTextSurvivesLaterSavesAndFailures) {
    Store("PlayerInfo", "first broken text");
    CachedValue<Record> cached("PlayerInfo");
    EXPECT_FALSE(cached.HasSetValue());
    // Asked through CachedInt although the value is a Record: the backup key is made from the key
    // alone, not from the value type.
    EXPECT_EQ(CachedInt::BackupKeyFor("PlayerInfo"), "PlayerInfo.corrupt");

    Record repaired;
    repaired.level = 2;
    cached.SetValue(repaired);
    EXPECT_EQ(Stored("PlayerInfo.corrupt"), "first broken text");

    Store("PlayerInfo", "second broken text");
    // Force is needed because SetValue left the object loaded, and a plain call would keep level
    // 2.
    cached.LoadFromDisk(true);
    EXPECT_EQ(cached.Value().level, 0);
    EXPECT_FALSE(cached.HasSetValue());
    // Both failures are reported, even though only the first text is backed up.
    EXPECT_EQ(reports->breadcrumbs.size(), 2u);
    EXPECT_EQ(Stored("PlayerInfo.corrupt"), "first broken text");
}

TEST_F(CachedValueTest, ScalarWrappersConvertBothWaysAndReadTheirFormerFieldName) {
    SerializableInt number = 5;
    const int plain = number;
    EXPECT_EQ(plain + 1, 6);
    EXPECT_TRUE(number == 5);
    number.SetValue(6);
    EXPECT_EQ(number.Value(), 6);

    Store("b", R"({"value":true})");
    Store("f", R"({"value":2.25})");
    EXPECT_TRUE(CachedValue<SerializableBool>("b").Value());
    EXPECT_EQ(static_cast<float>(CachedValue<SerializableFloat>("f").Value()), 2.25f);
    // A number is not accepted as a flag. False is also the default, so HasSetValue is what shows
    // that the load failed.
    Store("b", R"({"_value":1})");
    CachedValue<SerializableBool> wrongType("b");
    EXPECT_FALSE(wrongType.Value());
    EXPECT_FALSE(wrongType.HasSetValue());
}

TEST_F(CachedValueTest, DecimalTextsReadBackExactlyAndBadTextsFailTheLoad) {
    using Decimal = SerializableDecimal::Decimal;
    struct Case {
        const char* text;
        const char* value;
    };
    // The text column is parsed and printed again, which drops a plus sign and needless zeros. For
    // the rounding rows, look at the digits after the 18th: ...678|5 is a half and 8 is even, so
    // it stays; ...677|5 is a half after an odd 7, so it becomes ...678; ...678|5001 is above a
    // half, so it becomes ...679 and zeros fill the remaining places.
    const Case cases[] = {
        {"0", "0"},
        {"-0.50", "-0.5"},
        {"+12", "12"},
        {"000123.4500", "123.45"},
        {".5", "0.5"},
        {"7.", "7"},
        {"123456789012345678", "123456789012345678"},
        {"0.000000000000000000000000000001", "0.000000000000000000000000000001"},
        // More digits than are kept: rounded to 18, halves to even.
        {"1234567890123456785", "1234567890123456780"},
        {"1234567890123456775", "1234567890123456780"},
        {"1234567890123456785001", "1234567890123456790000"},
        {"999999999999999999.9", "1000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SerializableDecimal::Parse(c.text).ToString(), c.value);
    }
    // At least one digit is required, with at most one sign and one point. Spaces, exponents,
    // commas and hexadecimal, which some number parsers accept, are refused.
    for (const char* bad : {"", "-", ".", "1,5", "1.2.3", "1e5", " 1", "--1", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SerializableDecimal::Parse(bad), engine::FormatException);
    }

    // Writing keeps all 28 digits but reading rounds to 18, so a third does not survive the trip
    // unchanged. A quarter needs only two digits and compares equal.
    const Decimal third = Decimal(1) / Decimal(3);  // all 28 digits
    CachedValue<SerializableDecimal>("d").SetValue(third);
    EXPECT_EQ(*Stored("d"), R"({"valAsString":"0.3333333333333333333333333333"})");
    EXPECT_EQ(CachedValue<SerializableDecimal>("d").Value().Value().ToString(),
              "0.333333333333333333");
    const Decimal quarter = Decimal(1) / Decimal(4);
    CachedValue<SerializableDecimal>("d").SetValue(quarter);
    EXPECT_EQ(static_cast<Decimal>(CachedValue<SerializableDecimal>("d").Value()), quarter);
    EXPECT_EQ(SerializableDecimal().Value(), Decimal(0));

    // The JSON is sound but the decimal is not, so the report names FormatException. Unlike a bad
    // time inside a Record, this fails the whole load and leaves the value unset.
    Store("d", R"({"valAsString":"twelve"})");
    CachedValue<SerializableDecimal> bad("d");
    EXPECT_EQ(bad.Value().Value(), Decimal(0));
    EXPECT_FALSE(bad.HasSetValue());
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].type, "FormatException");
}

TEST_F(CachedValueTest, TheStorageServiceCanBeReplacedButNotRemoved) {
    // The refused call leaves the current service in place: the save that follows is still counted
    // by storage.
    EXPECT_THROW(CachedInt::SetLocalStorageService(nullptr), engine::ArgumentNullException);
    CachedInt plain("plain");
    plain.SetValue(1);
    EXPECT_EQ(storage->Saves("plain"), 1);
    EXPECT_EQ(storage->EncryptedSaves("plain"), 0);

    // The second argument selects the encrypted pair of storage calls. The separate counters show
    // that no plain save happens alongside, and the reopening object passes true again to read
    // through the same pair.
    CachedInt sealed("sealed", true);
    EXPECT_TRUE(sealed.IsEncrypted());
    EXPECT_EQ(sealed.CacheID(), "sealed");
    sealed.SetValue(2);
    EXPECT_EQ(storage->Saves("sealed"), 0);
    EXPECT_EQ(storage->EncryptedSaves("sealed"), 1);
    EXPECT_EQ(CachedInt("sealed", true).Value().Value(), 2);
    EXPECT_EQ(storage->EncryptedReads("sealed"), 1);
}

class CachedValueSqliteTest : public CacheFixture {};

// Uses a real database file instead of the fixture's store. Two writes to one key come first, so
// the reopened file must hold the later value, 42.
TEST_F(CachedValueSqliteTest, AValueSurvivesReopeningTheStore) {
    const auto file = app->PersistentDataPath() / engine::SqlitePrefsStore::FILE_NAME;
    {
        auto opened = engine::SqlitePrefsStore::Open(file);
        ASSERT_EQ(opened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << opened.error;
        // Takes over the store and lives until the end of the block, so that the first store is
        // gone before the same file is opened again.
        engine::ScopedPrefsStore scoped(std::move(opened.store));
        CachedInt("maxSagaLevelCompleted").SetValue(41);
        CachedInt("maxSagaLevelCompleted").SetValue(42);
    }
    auto reopened = engine::SqlitePrefsStore::Open(file);
    ASSERT_EQ(reopened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << reopened.error;
    engine::ScopedPrefsStore scoped(std::move(reopened.store));
    CachedInt cached("maxSagaLevelCompleted");
    EXPECT_EQ(cached.Value().Value(), 42);
    EXPECT_TRUE(cached.HasSetValue());
    EXPECT_EQ(Stored("maxSagaLevelCompleted"), R"({"_value":42})");
}

}  // namespace
