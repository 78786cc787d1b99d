#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/JsonText.h"

namespace {

using engine::JsonText;

// `levels` arrays inside one another, then a sibling member: the sibling makes
// the ordered object grow, which copies the nested member.
std::string Nested(int levels) {
    return "{\"a\":" + std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']') + ",\"b\":0}";
}

TEST(JsonTextTest, RefusesHostileTextWithItsReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"syntax error", R"({"moves":)", "is not valid JSON"},
        {"number out of range", R"({"moves":1e400})", "is not valid JSON"},
        {"out of range in an unknown field", R"({"x":{"y":[-1e999]},"moves":3})",
         "is not valid JSON"},
        {"nested far too deep", Nested(100000), "nests deeper than 100 levels"},
        {"one level too deep", Nested(JsonText::MAX_DEPTH), "nests deeper than 100 levels"},
        {"too long", "[" + std::string(JsonText::MAX_BYTES, ' ') + "]",
         "bytes long, more than the 4194304 allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonText::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatException& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos)
                << refused.what();
        }
    }
}

TEST(JsonTextTest, ReadsTextUpToTheLimits) {
    // The outer object is one level, so this is exactly MAX_DEPTH containers.
    const auto deepest = JsonText::Parse(Nested(JsonText::MAX_DEPTH - 1));
    EXPECT_EQ(deepest.at("b"), 0);
    const auto* inner = &deepest.at("a");
    int depth = 1;
    while (inner->is_array() && !inner->empty()) {
        inner = &inner->at(0);
        ++depth;
    }
    EXPECT_EQ(depth, JsonText::MAX_DEPTH - 1);

    const std::string longest = "[" + std::string(JsonText::MAX_BYTES - 2, ' ') + "]";
    EXPECT_TRUE(JsonText::Parse(longest).empty());
    // Member order is kept, as content files are written.
    const auto ordered = JsonText::Parse(R"({"z":1,"a":2})");
    EXPECT_EQ(ordered.begin().key(), "z");
}

}  // namespace
