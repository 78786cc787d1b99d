#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/FontAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A TrueType font (SDL2_ttf) at one pixel size: line metrics, advances and
// kerning for laying text out, and glyph images packed into the shared glyph
// pages for drawing. Fonts are loaded from resource paths ("Fonts/DejaVuSans",
// ".ttf" added when missing) on first use and kept for the process.
class Font {
public:
    static constexpr const char* DEFAULT_PATH = "Fonts/DejaVuSans";
    static constexpr const char* DEFAULT_BOLD_PATH = "Fonts/DejaVuSans-Bold";
    static constexpr int MAX_PIXEL_SIZE = 512;

    // A glyph's place when drawn: the inked part of its image relative to the
    // pen position on the baseline (x right, y down from the font's ascent
    // line) and where it lies in the glyph pages. Glyphs without ink (spaces)
    // have no slot.
    struct GlyphImage {
        std::optional<FontAtlas::Slot> slot;
        int left = 0;  // from the pen position to the image's left edge
        int top = 0;   // from the ascent line down to the image's top edge
    };

    // The font at `pixelSize` (clamped to 1 .. MAX_PIXEL_SIZE); null, reported
    // once per path, when the file is missing or unreadable.
    static Font* Get(std::string_view path, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return _pixelSize; }
    int Ascent() const { return _ascent; }
    // Negative: below the baseline.
    int Descent() const { return _descent; }
    // The distance between two baselines.
    int LineSkip() const { return _lineSkip; }

    // The pen advance of a character; characters the font lacks are measured
    // as its replacement glyph.
    float Advance(char32_t character);
    int Kerning(char32_t previous, char32_t character);
    const GlyphImage& Image(char32_t character);

private:
    Font(TTF_Font* font, int pixelSize);
    GlyphImage Render(char32_t character);

    TTF_Font* _font;
    int _pixelSize;
    int _ascent;
    int _descent;
    int _lineSkip;
    std::unordered_map<char32_t, float> _advances;
    std::unordered_map<char32_t, GlyphImage> _images;
};

}  // namespace engine
