/*
 * Checks the easing functions: 32 standard curves against a table of known values, and one custom
 * slot, QRBBounceOut, filled by a registered function. Evaluate comes in two forms, one taking a
 * normalised time and one taking elapsed time and duration, and both must treat limits, bad input
 * and the custom slot alike. The remaining tests tie the enumeration's numbers to its names, since
 * curves can be chosen by a stored number.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One curve with its expected values. Rows stand in the order of the enumeration's numbers. An In
// row can be checked against its Out row, which mirrors it: CircIn at 0.75 is 0.338562172, which
// is 1 minus CircOut at 0.25, 0.661437828.
struct EaseRow {
    EaseType type;
    std::array<double, 5> values;  // at u = 0, 0.25, 0.5, 0.75, 1
};

// Computed independently (double precision) from the published closed forms.
const EaseRow EASE_TABLE[] = {
    {EaseType::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {EaseType::SineIn, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {EaseType::SineOut, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {EaseType::SineInOut, {0, 0.146446609, 0.5, 0.853553391, 1}},
    {EaseType::QuadIn, {0, 0.0625, 0.25, 0.5625, 1}},
    {EaseType::QuadOut, {0, 0.4375, 0.75, 0.9375, 1}},
    {EaseType::QuadInOut, {0, 0.125, 0.5, 0.875, 1}},
    {EaseType::CubicIn, {0, 0.015625, 0.125, 0.421875, 1}},
    {EaseType::CubicOut, {0, 0.578125, 0.875, 0.984375, 1}},
    {EaseType::CubicInOut, {0, 0.0625, 0.5, 0.9375, 1}},
    {EaseType::QuartIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {EaseType::QuartOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {EaseType::QuartInOut, {0, 0.03125, 0.5, 0.96875, 1}},
    {EaseType::QuintIn, {0, 0.0009765625, 0.03125, 0.237304688, 1}},
    {EaseType::QuintOut, {0, 0.762695312, 0.96875, 0.999023438, 1}},
    {EaseType::QuintInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {EaseType::ExpoIn, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {EaseType::ExpoOut, {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {EaseType::ExpoInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {EaseType::CircIn, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
    {EaseType::CircOut, {0, 0.661437828, 0.866025404, 0.968245837, 1}},
    {EaseType::CircInOut, {0, 0.0669872981, 0.5, 0.933012702, 1}},
    {EaseType::ElasticIn, {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
    {EaseType::ElasticOut, {0, 0.911611652, 1.015625, 1.00552427, 1}},
    {EaseType::ElasticInOut, {0, 0.0119694444, 0.5, 0.988030556, 1}},
    {EaseType::Punch, {0, -0.153093109, -0.0270632939, 0, 0}},
    {EaseType::BackIn, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
    {EaseType::BackOut, {0, 0.817409688, 1.0876975, 1.06413656, 1}},
    {EaseType::BackInOut, {0, -0.0996818437, 0.5, 1.09968184, 1}},
    {EaseType::BounceIn, {0, 0.02734375, 0.234375, 0.52734375, 1}},
    {EaseType::BounceOut, {0, 0.47265625, 0.765625, 0.97265625, 1}},
    {EaseType::BounceInOut, {0, 0.1171875, 0.5, 0.8828125, 1}},
};

class EaseTest : public ::testing::Test {
protected:
    // The custom slot is process-wide; every test leaves it empty.
    void SetUp() override { Ease::SetCustomEase(EaseType::QRBBounceOut, nullptr); }
    // A test may register a lambda that refers to its own local variables, so it must not stay
    // registered once that test is over.
    void TearDown() override { Ease::SetCustomEase(EaseType::QRBBounceOut, nullptr); }
};

TEST_F(EaseTest, EveryStandardCurveMatchesItsFormulaAtFivePoints) {
    // The custom ease, number 32, has no fixed formula and so no row here.
    ASSERT_EQ(std::size(EASE_TABLE), 32u);
    // These times must stay in the same order as the values in each row.
    const float points[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 32; ++i) {
        const EaseRow& row = EASE_TABLE[i];
        ASSERT_EQ(static_cast<int>(row.type), i) << "table out of order";
        for (int p = 0; p < 5; ++p) {
            // The curves return float while the table holds doubles, so a small tolerance is
            // needed.
            EXPECT_NEAR(Ease::Evaluate(row.type, points[p]), row.values[p], 2e-6)
                << Ease::Name(row.type) << " at u = " << points[p];
        }
    }
}

TEST_F(EaseTest, EndPointsAreExact) {
    for (const EaseRow& row : EASE_TABLE) {
        // Compared exactly, not nearly, because a formula alone can miss its ends: 2^(10 * (u -
        // 1)) for ExpoIn gives about 0.001 at u = 0, not 0.
        EXPECT_EQ(Ease::Evaluate(row.type, 0.0f), 0.0f) << Ease::Name(row.type);
        // Punch swings around its start and returns there, so it ends at 0 where the others end at
        // 1.
        const float end = row.type == EaseType::Punch ? 0.0f : 1.0f;
        EXPECT_EQ(Ease::Evaluate(row.type, 1.0f), end) << Ease::Name(row.type);
    }
}

TEST_F(EaseTest, TimesOutsideTheUnitRangeAreClamped) {
    for (const EaseRow& row : EASE_TABLE) {
        EXPECT_EQ(Ease::Evaluate(row.type, -0.5f), Ease::Evaluate(row.type, 0.0f));
        EXPECT_EQ(Ease::Evaluate(row.type, 1.5f), Ease::Evaluate(row.type, 1.0f));
        // NaN is treated as the start of the curve, so it cannot spread into the animated value.
        EXPECT_EQ(Ease::Evaluate(row.type, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST_F(EaseTest, ElapsedOverDurationFormNormalisesAndSurvivesZeroDuration) {
    // 0.5 of 2 seconds is u = 0.25, and 0.25 squared is 0.0625. Below, 1.5 of 3 seconds is u =
    // 0.5.
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::QuadIn, 0.5f, 2.0f), 0.0625f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::BounceOut, 1.5f, 3.0f), 0.765625f);
    for (const EaseRow& row : EASE_TABLE) {
        // The end value is read from the curve instead of assumed to be 1, because Punch ends at
        // 0.
        const float atEnd = Ease::Evaluate(row.type, 1.0f);
        // A duration of zero or less counts as already finished, even with no time elapsed, so
        // nothing is divided by it.
        EXPECT_EQ(Ease::Evaluate(row.type, 0.0f, 0.0f), atEnd) << Ease::Name(row.type);
        EXPECT_EQ(Ease::Evaluate(row.type, 0.3f, -1.0f), atEnd) << Ease::Name(row.type);
    }
}

TEST_F(EaseTest, QrbBounceOutCallsTheRegisteredFunctionWithElapsedAndDuration) {
    // Neither time can be negative in the calls below, so a -1 left over would show that the
    // function was not called.
    float seenElapsed = -1;
    float seenDuration = -1;
    Ease::SetCustomEase(EaseType::QRBBounceOut, [&](float elapsed, float duration) {
        seenElapsed = elapsed;
        seenDuration = duration;
        return 0.42f;
    });
    ASSERT_TRUE(Ease::HasCustomEase(EaseType::QRBBounceOut));

    // The function receives the raw 0.3 and 1.2, not the quotient 0.25, and its result is returned
    // unchanged.
    EXPECT_EQ(Ease::Evaluate(EaseType::QRBBounceOut, 0.3f, 1.2f), 0.42f);
    EXPECT_FLOAT_EQ(seenElapsed, 0.3f);
    EXPECT_FLOAT_EQ(seenDuration, 1.2f);

    // The normalised form hands over a duration of one.
    EXPECT_EQ(Ease::Evaluate(EaseType::QRBBounceOut, 0.75f), 0.42f);
    EXPECT_FLOAT_EQ(seenElapsed, 0.75f);
    EXPECT_FLOAT_EQ(seenDuration, 1.0f);

    // An elapsed time past the end is clamped before the game's function sees it.
    Ease::Evaluate(EaseType::QRBBounceOut, 5.0f, 2.0f);
    EXPECT_FLOAT_EQ(seenElapsed, 2.0f);
}

TEST_F(EaseTest, UnregisteredQrbBounceOutFallsBackToBounceOutWithOneWarning) {
    // The capture starts before the first evaluation, so the one warning falls inside it.
    ScopedLogCapture capture;
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::QRBBounceOut, 0.5f), 0.765625f);
    // 0.25 of 0.5 seconds is again u = 0.5, so both forms must give the same BounceOut value, and
    // together they log a single warning.
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::QRBBounceOut, 0.25f, 0.5f), 0.765625f);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "QRBBounceOut"));
}

TEST_F(EaseTest, OnlyTheCustomEaseCanBeReplaced) {
    EXPECT_THROW(Ease::SetCustomEase(EaseType::BounceOut, [](float, float) { return 0.0f; }),
                 ArgumentOutOfRangeException);
    // The refused call must leave no trace: no function is registered, and the built-in curve
    // still answers.
    EXPECT_FALSE(Ease::HasCustomEase(EaseType::BounceOut));
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::BounceOut, 0.5f), 0.765625f);
}

TEST_F(EaseTest, StoredNumbersOutsideTheEnumerationAreRefused) {
    EXPECT_EQ(Ease::FromInt(0), EaseType::Linear);
    EXPECT_EQ(Ease::FromInt(32), EaseType::QRBBounceOut);
    EXPECT_THROW(Ease::FromInt(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(Ease::FromInt(33), ArgumentOutOfRangeException);
    // A cast can produce a value that never went through FromInt, so both forms of Evaluate check
    // the range themselves.
    EXPECT_THROW(Ease::Evaluate(static_cast<EaseType>(40), 0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(Ease::Evaluate(static_cast<EaseType>(-3), 0.5f, 1.0f),
                 ArgumentOutOfRangeException);
}

TEST_F(EaseTest, NamesLineUpWithTheStoredNumbers) {
    std::set<std::string> names;
    // LAST is included in the range. FromInt throws for a number it does not know, so the two
    // constants cannot reach beyond the valid values unnoticed.
    for (int i = Ease::FIRST; i <= Ease::LAST; ++i)
        names.emplace(Ease::Name(Ease::FromInt(i)));
    // A set drops duplicates, so 33 entries prove that every number has a name of its own.
    EXPECT_EQ(names.size(), 33u);
    EXPECT_EQ(Ease::Name(Ease::FromInt(0)), "Linear");
    // These samples pin numbers in the middle of the list. An enumerator inserted before them
    // would shift the later ones, and stored numbers would then select other curves.
    EXPECT_EQ(Ease::Name(Ease::FromInt(25)), "Punch");
    EXPECT_EQ(Ease::Name(Ease::FromInt(26)), "BackIn");
    EXPECT_EQ(Ease::Name(Ease::FromInt(31)), "BounceInOut");
    EXPECT_EQ(Ease::Name(Ease::FromInt(32)), "QRBBounceOut");
}

}  // namespace
}  // namespace engine
