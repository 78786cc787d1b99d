/*
 * Checks colour construction, byte and hex conversion, HSV conversion and arithmetic against
 * worked values. Conversions are mostly run in both directions, so a loss on either side shows up.
 * Byte and text results are compared exactly, while most float results are compared with a
 * tolerance.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

TEST(ColorTest, ThreeComponentColourIsOpaque) {
    EXPECT_FLOAT_EQ(1.0f, Color(0.1f, 0.2f, 0.3f).a);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.5f), Color(0.1f, 0.2f, 0.3f).WithAlpha(0.5f));
}

TEST(ColorTest, Color32ConversionClampsAndRounds) {
    // 0.5 * 255 = 127.5 rounds up to 128, 1.2 clamps to 255, and both the negative value and NaN
    // become 0.
    const Color32 c = Color(0.5f, 1.2f, -0.1f, std::numeric_limits<float>::quiet_NaN()).ToColor32();
    EXPECT_EQ(Color32(128, 255, 0, 0), c);
    // The scaled values are 0.255, 0.765 and 254.235, so this tells rounding from truncation:
    // 0.765 must give 1.
    EXPECT_EQ(Color32(0, 1, 254, 255), Color(0.001f, 0.003f, 0.997f).ToColor32());
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        // Green runs backwards against the other channels, so swapping it with one of them would
        // fail.
        const Color32 original(byte, static_cast<std::uint8_t>(255 - v), byte, byte);
        EXPECT_EQ(original, Color(original).ToColor32());
    }
}

TEST(ColorTest, HexRoundTrip) {
    const Color32 samples[] = {
        {0, 0, 0, 0}, {255, 255, 255, 255}, {0x12, 0xAB, 0x7F, 0x80}, {1, 2, 3, 254}};
    for (const Color32& sample : samples) {
        const Color color(sample);
        const std::string rgba = color.ToHexRGBA();
        SCOPED_TRACE(rgba);
        ASSERT_EQ(8u, rgba.size());
        // The six-digit form is the eight-digit form without its alpha pair.
        EXPECT_EQ(rgba.substr(0, 6), color.ToHexRGB());
        const auto parsed = Color::FromHex("#" + rgba);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(sample, parsed->ToColor32());
        // Text without alpha parses as opaque, so the sample's own alpha is replaced by 255.
        const auto opaque = Color::FromHex("#" + color.ToHexRGB());
        ASSERT_TRUE(opaque.has_value());
        EXPECT_EQ(Color32(sample.r, sample.g, sample.b, 255), opaque->ToColor32());
    }
    EXPECT_EQ("12AB7F80", Color(Color32(0x12, 0xAB, 0x7F, 0x80)).ToHexRGBA());
}

TEST(ColorTest, FromHexAcceptsEitherCaseAndOptionalHash) {
    const auto lower = Color::FromHex("#ff8000");
    const auto upper = Color::FromHex("FF8000CC");
    ASSERT_TRUE(lower.has_value());
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(Color32(255, 128, 0, 255), lower->ToColor32());
    EXPECT_EQ(Color32(255, 128, 0, 0xCC), upper->ToColor32());
}

TEST(ColorTest, FromHexRejectsMalformedText) {
    // After one optional hash, exactly six or eight hex digits are required. The space, sign and
    // 0x cases matter because the standard number parsers would accept such prefixes.
    const char* const malformed[] = {"",         "#",         "#12345",   "#1234567", "#123456789",
                                     "#GG0000",  "#12 456",   "##123456", "#-12345",  "#12345g",
                                     "0x123456", "#1234567Z", "#ABC"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Color::FromHex(text).has_value());
    }
}

TEST(ColorTest, HsvConversionRoundTripsAndWrapsHue) {
    struct Row {
        Color rgb;
        float h;
        float s;
        float v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.6, 0.4) the spread is 0.4, so hue is (2 + 0.2
    // / 0.4) / 6 = 5/12 and saturation is 0.4 / 0.6 = 2/3. Greys have no hue and report 0.
    const Row rows[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::Magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.6f, 0.4f), 5.0f / 12.0f, 2.0f / 3.0f, 0.6f},
        {Color::Gray(), 0.0f, 0.0f, 0.5f},
        {Color::Black(), 0.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rgb.ToHexRGB());
        // -1 is outside the valid range, so an output left unwritten fails the check.
        float h = -1;
        float s = -1;
        float v = -1;
        Color::RGBToHSV(row.rgb, h, s, v);
        EXPECT_NEAR(row.h, h, 1e-5f);
        EXPECT_NEAR(row.s, s, 1e-5f);
        EXPECT_NEAR(row.v, v, 1e-5f);
        EXPECT_TRUE(Color::ApproximatelyEqual(row.rgb, Color::HSVToRGB(h, s, v)));
    }
    // Hue wraps in both directions: 1 is red again and -2/3 is the same as 1/3, green. NaN is
    // treated as hue 0.
    EXPECT_TRUE(Color::ApproximatelyEqual(Color::Red(), Color::HSVToRGB(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Color::ApproximatelyEqual(Color::Green(), Color::HSVToRGB(-2.0f / 3, 1.0f, 1.0f)));
    EXPECT_TRUE(Color::ApproximatelyEqual(
        Color::Red(), Color::HSVToRGB(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f)));
}

TEST(ColorTest, ArithmeticAndLerp) {
    const Color a(0.2f, 0.4f, 0.6f, 1.0f);
    const Color b(0.6f, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Color::ApproximatelyEqual({0.4f, 0.2f, 0.8f, 0.5f}, Color::Lerp(a, b, 0.5f)));
    // A factor of 4 clamps to 1 and must give b exactly.
    EXPECT_EQ(b, Color::Lerp(a, b, 4.0f));
    // With factor 2, red is 0.2 + 2 * 0.4 = 1.0 and green is 0.4 - 2 * 0.4 = -0.4; results outside
    // 0 to 1 are kept, as they are in the sum below.
    EXPECT_TRUE(
        Color::ApproximatelyEqual({1.0f, -0.4f, 1.4f, -1.0f}, Color::LerpUnclamped(a, b, 2)));
    EXPECT_TRUE(Color::ApproximatelyEqual({0.12f, 0.0f, 0.6f, 0.0f}, a * b));
    EXPECT_TRUE(Color::ApproximatelyEqual({0.8f, 0.4f, 1.6f, 1.0f}, a + b));
    EXPECT_TRUE(Color::ApproximatelyEqual({0.1f, 0.2f, 0.3f, 0.5f}, a * 0.5f));
}

}  // namespace
}  // namespace engine
