/*
 * Checks the mapping between objects and JSON text in both directions: member order, former names,
 * lenient reading, type and range checks, exact floats and hooks. The test types list their
 * members in SerializedFields, and the serializer follows that list both to write and to fill an
 * object. Written text is compared character by character, because spacing and digits are part of
 * the contract. PairedMap adds hooks that prepare its lists before writing and rebuild its map
 * after reading.
 */
#include "foundation/json/JsonSerializer.h"

#include <gtest/gtest.h>

#include "engine/core/ExceptionData.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Exceptions.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

// A one-field wrapper whose field was renamed: old text stored "value".
class Counter {
public:
    Counter() = default;
    explicit Counter(int value) : _value(value) {}
    int Value() const { return _value; }

    // The third argument is a former name. It is accepted when reading, but writing uses "_value".
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_value", &Counter::_value, "value")};
    }

private:
    int _value = 0;
};

// The values start at 1 and jump to 7, so a written 7 can be neither the position of Blue nor its
// name.
enum class Colour { Red = 1, Blue = 7 };

// Fields declared out of alphabetical order, of every kind the writer knows.
struct Record {
    std::string name;
    bool enabled = false;
    int count = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    Colour colour = Colour::Red;
    std::vector<int> ids;
    std::vector<std::string> tags;
    Counter counter;
    std::vector<Counter> counters;
    // An eight-bit field must be written as a number, not as a character, and must refuse values
    // outside 0 to 255.
    std::uint8_t small = 0;

    static constexpr auto SerializedFields() {
        // The order here sets the order of the written members. "count" has two former names, and
        // the overwrite test reads it through the second one, "amount".
        return std::tuple{JsonField("name", &Record::name),
                          JsonField("enabled", &Record::enabled),
                          JsonField("count", &Record::count, "total", "amount"),
                          JsonField("ratio", &Record::ratio),
                          JsonField("precise", &Record::precise),
                          JsonField("colour", &Record::colour),
                          JsonField("ids", &Record::ids),
                          JsonField("tags", &Record::tags),
                          JsonField("counter", &Record::counter),
                          JsonField("counters", &Record::counters),
                          JsonField("small", &Record::small)};
    }
};

struct FloatBox {
    float value = 0.0f;
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("value", &FloatBox::value)};
    }
};

// A map written as two parallel lists, rebuilt after reading.
struct PairedMap {
    std::vector<int> keys;
    std::vector<int> values;
    std::map<int, int> live;
    // The two call counters are left out of SerializedFields, so they record hook runs without
    // showing up in the text.
    int beforeWriteCalls = 0;
    int afterReadCalls = 0;

    // The lists are emptied first, so writing the same object twice does not append its pairs
    // again. A std::map iterates in key order, which makes the written lists sorted by key.
    void OnBeforeJsonWrite() {
        ++beforeWriteCalls;
        keys.clear();
        values.clear();
        for (const auto& [key, value] : live) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    // The length check comes first: it keeps values[i] in range and leaves the live map untouched
    // when it throws. With a repeated key the first pair wins, since emplace does not replace:
    // keys 1, 1 with values 10, 20 give 1 to 10.
    void OnAfterJsonRead() {
        ++afterReadCalls;
        if (keys.size() != values.size())
            throw engine::InvalidOperationException("lengths differ");
        live.clear();
        for (std::size_t i = 0; i < keys.size(); ++i)
            live.emplace(keys[i], values[i]);
    }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_keys", &PairedMap::keys),
                          JsonField("_values", &PairedMap::values)};
    }
};

// Puts a type with hooks one level down, to check that the hooks also run for members.
struct Holder {
    PairedMap map;
    static constexpr auto SerializedFields() { return std::tuple{JsonField("map", &Holder::map)}; }
};

// Without a format argument, std::to_chars gives the shortest text that reads back as the same
// float. It adds no terminating zero, so the string is built from the returned end pointer.
std::string ShortestText(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Reduces a number to its significant digits, so two notations of one value can be compared:
// "100.0" and "1e+02" both give "1". The sign, point and exponent are dropped, and zero gives an
// empty string.
std::string MantissaDigits(std::string_view text) {
    std::string digits;
    // Without an exponent the search returns npos, and substr then takes the whole text.
    for (char c : text.substr(0, text.find_first_of("eE"))) {
        // Zeros are skipped only while no digit has been kept, so "0.00105" gives "105" with its
        // inner zero.
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits += c;
    }
    // Trailing zeros say nothing about precision here: "16777216.0" first gives "167772160" and
    // then "16777216".
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

TEST(JsonSerializerTest, WritesCompactFieldsInDeclarationOrder) {
    EXPECT_EQ(JsonSerializer::ToJson(Counter(7)), R"({"_value":7})");
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so the
    // plain negative literal would have a wider type.
    EXPECT_EQ(JsonSerializer::ToJson(Counter(-2147483647 - 1)), R"({"_value":-2147483648})");

    Record record;
    record.name = "zed \"q\" \\ \n\x01 é";
    record.enabled = true;
    record.count = 3;
    record.ratio = 0.25f;
    record.precise = 0.1;
    record.colour = Colour::Blue;
    record.ids = {4, 5};
    record.tags = {"a", "b"};
    record.counter = Counter(9);
    record.counters = {Counter(1), Counter(2)};
    record.small = 255;
    EXPECT_EQ(JsonSerializer::ToJson(record),
              R"({"name":"zed \"q\" \\ \n\u0001 é","enabled":true,"count":3,"ratio":0.25,)"
              R"("precise":0.1,"colour":7,"ids":[4,5],"tags":["a","b"],"counter":{"_value":9},)"
              R"("counters":[{"_value":1},{"_value":2}],"small":255})");

    // A default object still writes all its members. Zero floats keep a decimal point, and empty
    // strings and lists are written rather than left out.
    EXPECT_EQ(JsonSerializer::ToJson(Record{}),
              R"({"name":"","enabled":false,"count":0,"ratio":0.0,"precise":0.0,"colour":1,)"
              R"("ids":[],"tags":[],"counter":{"_value":0},"counters":[],"small":0})");
}

TEST(JsonSerializerTest, PrettyPrintIndentsAndReadsBackTheSame) {
    std::string pretty = JsonSerializer::ToJson(Counter(7), true);
    EXPECT_EQ(pretty, "{\n    \"_value\": 7\n}");
    EXPECT_EQ(JsonSerializer::FromJson<Counter>(pretty).Value(), 7);
}

TEST(JsonSerializerTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Record record;
    // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, whose bytes are EF BF BD, so
    // the change survives reading back and the original byte is lost.
    record.name = "ok\xff";
    std::string json;
    ASSERT_NO_THROW(json = JsonSerializer::ToJson(record));
    EXPECT_EQ(JsonSerializer::FromJson<Record>(json).name, "ok\xEF\xBF\xBD");
}

struct ReadCase {
    const char* text;
    std::optional<int> expected;  // none: the text is rejected
};

TEST(JsonSerializerTest, ReadsLenientlyAndRejectsWhatIsNotAnObjectOfTheRightTypes) {
    // Counter starts at 0, so 0 is the result whenever the text gives no usable member. 2147483648
    // is one above the largest int and is refused, not wrapped. The last text is a JSON string
    // that contains an object; it is not unwrapped.
    const ReadCase cases[] = {
        {R"({"_value":12})", 12},
        {R"({"value":12})", 12},           // the former name
        {R"({"value":1,"_value":2})", 2},  // the current name wins
        {R"({"_value":2,"value":1})", 2},
        {R"({})", 0},                                         // absent: the default
        {R"({"other":5,"_value":3,"x":[1,{"y":null}]})", 3},  // unknown members ignored
        {R"({"_value":null})", 0},                            // null counts as absent
        {R"( {"_value" : 4 } )", 4},
        {R"({"_value":12.0})", 12},  // an integral float fits an int
        {R"({"_value":-2147483648})", -2147483647 - 1},
        {R"({"_value":12.5})", std::nullopt},
        {R"({"_value":2147483648})", std::nullopt},
        {R"({"_value":1e300})", std::nullopt},
        {R"({"_value":"12"})", std::nullopt},
        {R"({"_value":true})", std::nullopt},
        {R"({"_value":[12]})", std::nullopt},
        {R"({"_value":{}})", std::nullopt},
        {R"({"value":"12"})", std::nullopt},  // a former name is type-checked too
        {"", std::nullopt},
        {"not json", std::nullopt},
        {R"({"_value":12)", std::nullopt},
        {R"({"_value":12}trailing)", std::nullopt},
        {"[12]", std::nullopt},
        {"12", std::nullopt},
        {"null", std::nullopt},
        {R"("{\"_value\":12}")", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.expected) {
            EXPECT_EQ(JsonSerializer::FromJson<Counter>(c.text).Value(), *c.expected);
        } else {
            EXPECT_THROW(JsonSerializer::FromJson<Counter>(c.text), MalformedJsonException);
        }
    }
}

TEST(JsonSerializerTest, DeeplyNestedUnknownMembersAreSkippedWithoutRecursion) {
    // A reader that called itself once per level could run out of stack at this depth. The first
    // text closes its brackets and is skipped as an unknown member; the second leaves them open
    // and must end in an ordinary exception.
    const int depth = 100000;
    std::string text =
        R"({"_value":5,"junk":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    EXPECT_EQ(JsonSerializer::FromJson<Counter>(text).Value(), 5);
    EXPECT_THROW(JsonSerializer::FromJson<Counter>(std::string(depth, '[')),
                 MalformedJsonException);
}

TEST(JsonSerializerTest, FailuresNameTheMemberAndCarryTheText) {
    // The message gives the member, the kind found and the kind expected. When the top level
    // itself is wrong, as with "[1,2]", there is no member to name.
    const std::string text = R"({"name":"a","count":"three"})";
    if (const auto exception = ExpectThrows<MalformedJsonException>(
            [&] { JsonSerializer::FromJson<Record>(text); },
            R"(Json member "count" holds a string where an integer was expected)")) {
        EXPECT_EQ(exception->Data().At("json"), text);
    }
    if (const auto exception = ExpectThrows<MalformedJsonException>(
            [&] { JsonSerializer::FromJson<Record>("[1,2]"); },
            "Json text holds an array where an object was expected")) {
        EXPECT_EQ(exception->Data().At("json"), "[1,2]");
    }
}

TEST(JsonSerializerTest, ReadsEveryFieldKindAndKeepsAbsentMembers) {
    // The record is filled beforehand because FromJsonOverwrite changes only what the text
    // mentions: "kept" and the id 1 must survive.
    Record record;
    record.name = "kept";
    record.ids = {1};
    JsonSerializer::FromJsonOverwrite(
        R"({"amount":5,"enabled":true,"ratio":1,"precise":2.5,"colour":7,"tags":["x",null],)"
        R"("counter":{"value":4},"counters":[{"_value":6},null,{}],"small":200})",
        record);
    EXPECT_EQ(record.name, "kept");
    EXPECT_EQ(record.ids, std::vector<int>{1});
    EXPECT_EQ(record.count, 5) << "second former name";
    EXPECT_TRUE(record.enabled);
    EXPECT_EQ(record.ratio, 1.0f);
    EXPECT_EQ(record.precise, 2.5);
    EXPECT_EQ(record.colour, Colour::Blue);
    // A null inside a list becomes a default element instead of being dropped, so positions are
    // preserved: "x", null gives two tags, and the counters below keep three entries.
    EXPECT_EQ(record.tags, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(record.counter.Value(), 4);
    ASSERT_EQ(record.counters.size(), 3u);
    EXPECT_EQ(record.counters[0].Value(), 6);
    EXPECT_EQ(record.counters[1].Value(), 0);
    EXPECT_EQ(record.counters[2].Value(), 0);
    EXPECT_EQ(record.small, 200);

    // Wrong element types and values that do not fit are refused.
    const char* rejected[] = {R"({"ids":[1,"2"]})",  R"({"ids":{}})",       R"({"small":256})",
                              R"({"small":-1})",     R"({"enabled":1})",    R"({"name":5})",
                              R"({"counter":[]})",   R"({"counters":[1]})", R"({"ratio":"1"})",
                              R"({"precise":true})", R"({"colour":1.5})"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonSerializer::FromJson<Record>(text), MalformedJsonException);
    }
}

struct FloatCase {
    float value;
    const char* written;
};

TEST(JsonSerializerTest, FloatsAreWrittenAsTheirShortestTextAndReadBackExactly) {
    // Whole values in plain notation keep ".0", as in 100.0, and exponents have at least two
    // digits, as in 1e-07. The table also holds both ends of the float range and the smallest
    // normal value.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {-3.4028235e38f, "-3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},  // the smallest subnormal
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {16777217.0f, "16777216.0"},  // the literal itself rounds to 2^24
        {100.0f, "100.0"},
        {123456.79f, "123456.79"},
        {2.749105e20f, "2.749105e+20"},    // a text a Grisu2 writer lengthens
        {1.4660155e13f, "1.4660155e+13"},  // shorter than 14660155000000.0
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.written);
        FloatBox box{c.value};
        std::string json = JsonSerializer::ToJson(box);
        EXPECT_EQ(json, std::string(R"({"value":)") + c.written + "}");
        float back = JsonSerializer::FromJson<FloatBox>(json).value;
        // Bits are compared because -0.0f == 0.0f is true, so a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value));
    }
}

TEST(JsonSerializerTest, FloatsReadFromOtherTextsRoundToTheNearestFloat) {
    // Above 2^24 neighbouring floats are 2 apart. 16777219 lies midway between 16777218 and
    // 16777220 and goes to the latter, whose last mantissa bit is even.
    const std::pair<const char*, float> cases[] = {
        {"16777217", 16777216.0f},  // an integer halfway between floats: ties to even
        {"16777219", 16777220.0f},
        {"16777217.0", 16777216.0f},
        {"0.1", 0.1f},
        {"0.10000000149011612", 0.1f},  // the double expansion of 0.1f
        {"7", 7.0f},
        {"-0", 0.0f},
        {"1e-46", 0.0f},  // below the smallest subnormal
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        float read =
            JsonSerializer::FromJson<FloatBox>(std::string(R"({"value":)") + text + "}").value;
        // Plain equality leaves the sign of zero open, so "-0" may read as either zero.
        EXPECT_EQ(read, expected);
    }
    // 3.5e38 fits a double but exceeds the largest float, about 3.4028235e38. It is refused rather
    // than turned into infinity, while a value that is too small, like 1e-46 above, quietly
    // becomes zero.
    EXPECT_THROW(JsonSerializer::FromJson<FloatBox>(R"({"value":3.5e38})"), MalformedJsonException)
        << "beyond the largest float";
    EXPECT_THROW(JsonSerializer::FromJson<FloatBox>(R"({"value":1e999})"), MalformedJsonException);
}

TEST(JsonSerializerTest, ManyFloatsRoundTripThroughTheirShortestText) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced. Using
    // random bits as floats spreads the values over signs and exponents and includes subnormals;
    // infinities and NaNs are skipped because they cannot be written.
    std::mt19937 generator(20240305);
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t bits = generator();
        float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value))
            continue;
        std::string json = JsonSerializer::ToJson(FloatBox{value});
        // The prefix {"value": has nine characters and the closing brace one more. For
        // {"value":0.5}, thirteen characters long, this takes the three in the middle.
        std::string number = json.substr(9, json.size() - 10);
        // Only the digits are compared, since the serializer may add ".0" where std::to_chars does
        // not.
        ASSERT_EQ(MantissaDigits(number), MantissaDigits(ShortestText(value))) << json;
        float back = JsonSerializer::FromJson<FloatBox>(json).value;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << json;
    }
}

TEST(JsonSerializerTest, NumbersJsonCannotHoldAreRefusedWhenWriting) {
    // JSON has no notation for NaN or infinity, so writing throws instead of producing text that
    // could not be read back. The record below checks the same for a double among other members.
    EXPECT_THROW(JsonSerializer::ToJson(FloatBox{std::nanf("")}), MalformedJsonException);
    EXPECT_THROW(JsonSerializer::ToJson(FloatBox{INFINITY}), MalformedJsonException);
    Record record;
    record.precise = -INFINITY;
    EXPECT_THROW(JsonSerializer::ToJson(record), MalformedJsonException);
}

TEST(JsonSerializerTest, HooksRunAroundWritingAndReading) {
    PairedMap map;
    // The pairs are given out of order; the map sorts them, so key 1 is written first.
    map.live = {{2, 20}, {1, 10}};
    EXPECT_EQ(JsonSerializer::ToJson(map), R"({"_keys":[1,2],"_values":[10,20]})");
    EXPECT_EQ(map.beforeWriteCalls, 1) << "a mutable value runs the hook in place";
    EXPECT_EQ(map.keys, (std::vector<int>{1, 2}));

    // The lambda fills the map before the object becomes const. Its lists stay empty, because no
    // hook has run on it yet.
    const PairedMap frozen = [] {
        PairedMap m;
        m.live = {{3, 30}};
        return m;
    }();
    EXPECT_EQ(JsonSerializer::ToJson(frozen), R"({"_keys":[3],"_values":[30]})");
    EXPECT_TRUE(frozen.keys.empty()) << "a const value is written through a copy";

    // The copied lists are still empty, so the keys in the output show that the hook ran on the
    // nested member too.
    const Holder holder{frozen};
    EXPECT_EQ(JsonSerializer::ToJson(holder), R"({"map":{"_keys":[3],"_values":[30]}})");

    PairedMap read = JsonSerializer::FromJson<PairedMap>(R"({"_keys":[5,6],"_values":[50,60]})");
    EXPECT_EQ(read.afterReadCalls, 1);
    EXPECT_EQ(read.live, (std::map<int, int>{{5, 50}, {6, 60}}));

    Holder nested = JsonSerializer::FromJson<Holder>(R"({"map":{"_keys":[7],"_values":[70]}})");
    EXPECT_EQ(nested.map.live, (std::map<int, int>{{7, 70}}));

    // A failing hook reaches the caller with its own type and message.
    EXPECT_THROW(JsonSerializer::FromJson<PairedMap>(R"({"_keys":[1],"_values":[]})"),
                 engine::InvalidOperationException);
}

}  // namespace
