/*
 * Converts colours between float channels, bytes, hex text and HSV, and blends and compares them.
 * Hex text passes through Color32 both ways, so it carries 256 levels per channel. ToByte is the
 * single place where floats are clamped and rounded, while FromHex rejects malformed text instead
 * of repairing it. The HSV pair works on a hue circle cut into six sectors.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // NaN would survive the clamp (comparisons fail), so map it to 0 explicitly.
    if (std::isnan(channel)) {
        return 0;
    }
    // Clamping first keeps the result within 0 to 255, so the cast cannot wrap. A channel of 0.5
    // gives 127.5, which rounds half to even to 128.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Parses two hex digits at `offset`; -1 when either is not a hex digit.
int HexByte(std::string_view text, std::size_t offset) {
    // Reads two characters unchecked, so the caller must ensure offset + 1 is inside the text;
    // FromHex does so by accepting only 6 or 8 digits.
    const int high = HexDigit(text[offset]);
    const int low = HexDigit(text[offset + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    out.push_back(DIGITS[value >> 4]);
    out.push_back(DIGITS[value & 0x0F]);
}

}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::FromColor32(const Color32& c) {
    return Color(c);
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits, which run the loop only three times, give an opaque
    // colour.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        bytes[i] = HexByte(text, i * 2);
        if (bytes[i] < 0) {
            return std::nullopt;
        }
    }
    return Color(Color32(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                         static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])));
}

std::string Color::ToHexRGB() const {
    const Color32 c = ToColor32();
    std::string out;
    out.reserve(6);
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    AppendHexByte(out, ToColor32().a);
    return out;
}

// Ignores alpha. The outputs are written while rgb is still being read, so they must not refer to
// its channels.
void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue and get 0; the negated test also sends a NaN delta here, before the
    // divisions below.
    if (!(delta > 0.0f)) {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    // Wraps negative sectors, which occur when red is largest and blue exceeds green: (1, 0, 0.5)
    // gives -0.5 / 6, which becomes about 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
    // A tiny negative sector can round up to exactly 1 in Repeat; that is red again, so it is
    // stored as 0.
    if (h >= 1.0f) {
        h = 0.0f;
    }
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (!(s > 0.0f)) {
        return {v, v, v, 1.0f};
    }
    // A non-finite hue would reach the int conversion below as NaN; treat it as red.
    const float hue = std::isfinite(h) ? h : 0.0f;
    const float scaled = Mathf::Repeat(hue, 1.0f) * 6.0f;
    const float sectorFloor = std::floor(scaled);
    const float f = scaled - sectorFloor;
    // Repeat can return exactly 1, which lands on sector 6: the same as sector 0.
    const int sector = static_cast<int>(sectorFloor) % 6;
    // p is the lowest channel, q falls across a sector and t rises. For h = 0.25, s = 1, v = 1,
    // scaled is 1.5, so sector 1 with f = 0.5 returns (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

bool Color::ApproximatelyEqual(const Color& a, const Color& b, float epsilon) {
    // Each channel, alpha included, must be within epsilon, bounds included; a NaN channel makes
    // the result false.
    return std::fabs(a.r - b.r) <= epsilon && std::fabs(a.g - b.g) <= epsilon &&
           std::fabs(a.b - b.b) <= epsilon && std::fabs(a.a - b.a) <= epsilon;
}

}  // namespace engine
