/*
 * Checks how a time moves between its value and its stored text: made from a time, made from text,
 * or read from JSON, where parsing waits until the value is first asked for. The fixture installs
 * a recording error reporter, so the count of handled reports shows when a parse was tried and
 * failed. The later tests place the type inside a record and a list, where overwriting, nesting
 * and stripping rely on the same parsed state.
 */
#include "foundation/time/SerializableTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "foundation/json/IJsonifiableExtensions.h"
#include "foundation/json/JsonSerializer.h"
#include "tests/foundation/time/RecordingErrorReporter.h"

namespace {

using SerializableTime = DateTimeUtility::SerializableTime;

class SerializableTimeTest : public testing::Test {
protected:
    void SetUp() override { _reporter = RecordingErrorReporter::Install(); }
    // Resets the static reporter after each test, so that a later test does not report into this
    // one's recorder.
    void TearDown() override { ErrorReporter::ResetForTesting(); }

    std::size_t ReportCount() const { return _reporter->handled.size(); }

private:
    std::shared_ptr<RecordingErrorReporter> _reporter;
};

// A record that carries a time among other fields.
struct Visit {
    int count = 0;
    SerializableTime when;
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("count", &Visit::count), JsonField("when", &Visit::when)};
    }
};

TEST_F(SerializableTimeTest, MadeFromATimeKeepsItAndWritesItsText) {
    DateTime time(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Utc);
    SerializableTime serializable(time);
    EXPECT_TRUE(serializable.IsValid());
    // The text holds whole seconds only, so a time read back from it would lose the 250
    // milliseconds.
    EXPECT_EQ(serializable.Time().Ticks(), time.Ticks())
        << "the value itself, not the text read back";
    EXPECT_EQ(serializable.Time().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(serializable.SerializedTime(), "2024-03-05T07:08:09Z");
    EXPECT_EQ(IJsonifiableExtensions::ToJson(serializable),
              R"({"_serializedTime":"2024-03-05T07:08:09Z"})");

    SerializableTime converted = time;  // implicit both ways
    DateTime back = converted;
    EXPECT_EQ(back, time);
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(SerializableTimeTest, MadeFromTextParsesAtOnce) {
    SerializableTime good("2024-03-05T09:08:09+02:00");
    EXPECT_TRUE(good.IsValid());
    // The offset is taken off while parsing: 09:08:09 at +02:00 is 07:08:09 in universal time.
    EXPECT_EQ(good.Time(), DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc));
    EXPECT_EQ(good.Time().Kind(), DateTimeKind::Utc);

    SerializableTime bad("bad");
    EXPECT_EQ(ReportCount(), 1u) << "parsed by the constructor";
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(bad.Time(), DateTime());
    // Asking for validity or the time after a failed parse does not parse again, so the count
    // stays at 1.
    EXPECT_EQ(ReportCount(), 1u);
    bad.TryParseFromSerialized();
    EXPECT_EQ(ReportCount(), 2u) << "an explicit parse tries again";
}

TEST_F(SerializableTimeTest, ReadFromJsonItParsesOnFirstUseAndReportsOnce) {
    auto bad = JsonSerializer::FromJson<SerializableTime>(R"({"_serializedTime":"bad"})");
    EXPECT_EQ(ReportCount(), 0u) << "nothing is parsed while reading";
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(bad.Time(), DateTime());
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(ReportCount(), 1u);

    auto good = JsonSerializer::FromJson<SerializableTime>(
        R"({"_serializedTime":"2024-03-05T07:08:09.123Z","other":1})");
    EXPECT_EQ(good.Time(), DateTime(2024, 3, 5, 7, 8, 9, 123, DateTimeKind::Utc));
    EXPECT_TRUE(good.IsValid());

    auto empty = JsonSerializer::FromJson<SerializableTime>("{}");
    EXPECT_FALSE(empty.IsValid());
    // A missing field fails on first use just as bad text does: one report from "bad", none from
    // the good time, one from here.
    EXPECT_EQ(ReportCount(), 2u);
}

TEST_F(SerializableTimeTest, ReadingIntoAnExistingValueForgetsWhatItHadParsed) {
    SerializableTime time(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    // The value already holds a parsed time in 2024. If reading left that state in place, Time()
    // would still return it instead of the new text's time.
    JsonSerializer::FromJsonOverwrite(R"({"_serializedTime":"2025-06-07T08:09:10Z"})", time);
    EXPECT_EQ(time.Time(), DateTime(2025, 6, 7, 8, 9, 10, 0, DateTimeKind::Utc));

    Visit visit = JsonSerializer::FromJson<Visit>(
        R"({"count":2,"when":{"_serializedTime":"2024-03-05T07:08:09Z"}})");
    EXPECT_EQ(visit.count, 2);
    EXPECT_EQ(visit.when.Time(), DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc));
    EXPECT_EQ(JsonSerializer::ToJson(visit),
              R"({"count":2,"when":{"_serializedTime":"2024-03-05T07:08:09Z"}})");
}

TEST_F(SerializableTimeTest, InvalidTimesAreStrippedFromLists) {
    std::vector<SerializableTime> times = {SerializableTime("2024-03-05T07:08:09Z"),
                                           SerializableTime("nope"),
                                           SerializableTime(DateTime(2024, 3, 6))};
    IJsonifiableExtensions::StripInvalidInstances(times);
    ASSERT_EQ(times.size(), 2u);
    // The second element was the third before "nope" went, so order is kept. It was made without a
    // kind, and its text has no Z.
    EXPECT_EQ(times[1].SerializedTime(), "2024-03-06T00:00:00");
}

}  // namespace
