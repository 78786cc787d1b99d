/*
 * Checks how JSON text becomes a validated object, how objects are written back, and what a parse
 * failure carries with it. Reply supplies the validity rule, so the same type can drive accepting,
 * rejecting and filtering. FromJson reports a bad text by throwing, while TryFromJson returns
 * false and leaves a default object behind. The last test looks at the exception itself: message,
 * attached text and cause.
 */
#include "foundation/json/JsonObject.h"

#include <gtest/gtest.h>

#include "engine/core/ExceptionData.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/json/IJsonifiableExtensions.h"
#include "foundation/json/MalformedJsonException.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

// A reply that is usable only with a positive code.
class Reply : public JsonObject {
public:
    Reply() = default;
    explicit Reply(int code, std::string text = {}) : _code(code), _text(std::move(text)) {}

    bool IsValid() const override { return _code > 0; }
    int Code() const { return _code; }
    const std::string& Text() const { return _text; }

    // This order is the order of members in the written text. A missing "code" leaves the default
    // 0, so such text parses and then fails IsValid.
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("code", &Reply::_code), JsonField("text", &Reply::_text)};
    }

private:
    int _code = 0;
    std::string _text;
};

// The same, with a text form of its own.
class NamedReply : public Reply {
public:
    using Reply::Reply;
    // The validation message uses this text when the type has it, so code -4 ends the message with
    // "NamedReply(-4)". Reply has no such method and appears by its type name.
    std::string ToString() const { return "NamedReply(" + std::to_string(Code()) + ")"; }
};

TEST(JsonObjectTest, FromJsonReturnsValidObjectsAndRejectsInvalidOnesWithTheirText) {
    Reply reply = JsonObject::FromJson<Reply>(R"({"code":3,"text":"ok"})");
    EXPECT_EQ(reply.Code(), 3);
    EXPECT_EQ(reply.Text(), "ok");

    // "extra" matches no field, so finding it in the exception's data shows that the original text
    // is attached, not a rewritten object.
    const std::string invalid = R"({"code":0,"extra":1})";
    if (const auto exception =
            ExpectThrows<MalformedJsonException>([&] { JsonObject::FromJson<Reply>(invalid); },
                                                 "Json Object has failed validation: Reply")) {
        EXPECT_EQ(exception->Data().At("json"), invalid);
    }
    ExpectThrows<MalformedJsonException>(
        [&] { JsonObject::FromJson<NamedReply>(R"({"code":-4})"); },
        "Json Object has failed validation: NamedReply(-4)");
    EXPECT_THROW(JsonObject::FromJson<Reply>("{"), MalformedJsonException);
}

TEST(JsonObjectTest, TryFromJsonResetsTheResultAndSetsItOnlyForValidObjects) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {{R"({"code":5,"text":"t"})", true},
                          {R"({"code":0,"text":"t"})", false},
                          {R"({"text":"t"})", false},
                          {R"({"code":"5"})", false},
                          {"not json", false},
                          {"[]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The starting values differ from the defaults, so an untouched result would be noticed.
        // For code 0 with text "t" the result must end as 0 and "", not as a half-accepted object.
        Reply result(99, "stale");
        EXPECT_EQ(JsonObject::TryFromJson(c.text, result), c.parses);
        EXPECT_EQ(result.Code(), c.parses ? 5 : 0);
        EXPECT_EQ(result.Text(), c.parses ? "t" : "");
    }
}

TEST(IJsonifiableExtensionsTest, ToJsonWritesCompactUnlessAskedToPrettyPrint) {
    const Reply reply(2, "hi");
    EXPECT_EQ(IJsonifiableExtensions::ToJson(reply), R"({"code":2,"text":"hi"})");
    EXPECT_EQ(IJsonifiableExtensions::ToJson(reply, true),
              "{\n    \"code\": 2,\n    \"text\": \"hi\"\n}");
}

TEST(IJsonifiableExtensionsTest, StripInvalidInstancesKeepsTheValidOnesInOrder) {
    // Invalid entries sit at both ends and in the middle, so codes 0, 1, -1, 2, 0 must shrink to
    // "b" and "d".
    std::vector<Reply> values = {Reply(0, "a"), Reply(1, "b"), Reply(-1, "c"), Reply(2, "d"),
                                 Reply(0, "e")};
    IJsonifiableExtensions::StripInvalidInstances(values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].Text(), "b");
    EXPECT_EQ(values[1].Text(), "d");

    std::vector<std::shared_ptr<Reply>> pointers = {nullptr, std::make_shared<Reply>(1, "x"),
                                                    std::make_shared<Reply>(0, "y"), nullptr};
    IJsonifiableExtensions::StripInvalidInstances(pointers);
    ASSERT_EQ(pointers.size(), 1u) << "null entries count as invalid";
    EXPECT_EQ(pointers[0]->Text(), "x");

    std::vector<Reply> empty;
    IJsonifiableExtensions::StripInvalidInstances(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(MalformedJsonExceptionTest, ConstructorsKeepMessageTextAndCause) {
    EXPECT_STREQ(MalformedJsonException().what(),
                 "Exception of type 'MalformedJsonException' was thrown.");
    MalformedJsonException plain("plain");
    EXPECT_STREQ(plain.what(), "plain");
    EXPECT_TRUE(plain.Data().Empty());
    EXPECT_EQ(plain.InnerException(), nullptr);

    MalformedJsonException withText("bad", R"({"a":)");
    EXPECT_EQ(withText.Data().At("json"), R"({"a":)");

    // Two exception_ptr values are equal only when they refer to the same exception object, so the
    // later comparison proves the cause itself is kept.
    std::exception_ptr cause = std::make_exception_ptr(engine::FormatException());
    MalformedJsonException withCause("wrapped", cause);
    EXPECT_STREQ(withCause.what(), "wrapped");
    EXPECT_EQ(withCause.InnerException(), cause);
    EXPECT_STREQ(withCause.TypeName(), "MalformedJsonException");
}

}  // namespace
