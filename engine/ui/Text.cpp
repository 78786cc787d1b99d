/*
 * Decodes UTF-8 into code points, lays them out with a font of the nominal size and turns the
 * result into textured quads. Setters that affect the layout end in Changed, and CurrentLayout
 * recomputes through Compute when the result is next wanted. PrepareForDraw chooses a drawing
 * scale; OnPopulateMesh then keeps the laid-out positions but takes glyph images from a font of
 * the scaled size. It also records the atlas page of each quad, which TextureForVertex reads, so
 * that answer belongs to the last mesh built. Positions are in local space with y pointing up.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// UTF-8 to code points; a malformed sequence becomes one replacement character.
std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length, and 0x7F >> length masks out
        // the payload below them. For C3 A9 the length is 2, C3 & 1F is 3, and (3 << 6) | 29 gives
        // E9. A stray continuation byte matches no pattern and gets length 0.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(REPLACEMENT);
            // Skipping just one byte keeps valid text after a broken lead: E2 41 gives a
            // replacement character and then "A".
            ++i;
            continue;
        }
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Characters that take no ink: their quads are empty (fonts draw a box for
// control characters).
bool HasNoInk(char32_t c) {
    return c < 0x20 || c == 0x7F || IsSpace(c);
}

// A range of characters with positions still relative to the line's own start. The width leaves
// out spaces and the line break, although the range includes them.
struct RawLine {
    int start = 0;
    int end = 0;  // one past the last character, the line break included
    float width = 0.0f;
};

}  // namespace

Text::Text() {
    SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f));
}

void Text::Changed() {
    _layoutDirty = true;
    SetAllDirty();
}

void Text::SetText(std::string text) {
    if (text == _text)
        return;
    _text = std::move(text);
    // _characters has to follow _text at once, because the character indices and the layout are
    // based on it.
    _characters = Decode(_text);
    Changed();
}

void Text::SetFontPath(std::string path) {
    _fontPath = std::move(path);
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    Changed();
}

void Text::SetFontSize(int size) {
    // The lower bound also matters to OnPopulateMesh, which divides by the font size.
    _fontSize = std::clamp(size, 1, Font::MAX_PIXEL_SIZE);
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _verticalOverflow = mode;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = std::isfinite(spacing) ? spacing : 1.0f;
    Changed();
}

std::string Text::ResolvedFontPath() const {
    // An explicit path wins over the style, so Bold has an effect only on the default font.
    if (!_fontPath.empty())
        return _fontPath;
    return _fontStyle == FontStyle::Bold ? Font::DEFAULT_BOLD_PATH : Font::DEFAULT_PATH;
}

Font* Text::LayoutFont() const {
    return Font::Get(ResolvedFontPath(), _fontSize);
}

int Text::CharacterCount() const {
    return static_cast<int>(_characters.size());
}

int Text::VisibleCharacterCount() const {
    return static_cast<int>(CurrentLayout().placed.size());
}

const std::vector<Text::LineInfo>& Text::Lines() const {
    return CurrentLayout().lines;
}

const Text::Layout& Text::CurrentLayout() const {
    const RectTransform* rect = GetRectTransform();
    const Rect area = rect ? rect->GetRect() : Rect();
    // The rectangle can change without a call to Changed, so it is compared here as well. Callers
    // of Lines get a reference into this cache, whose contents are replaced at the next
    // recomputation.
    if (_layoutDirty || area != _layoutRect) {
        _layout = Compute(area, _horizontalOverflow == HorizontalWrapMode::Wrap,
                          _verticalOverflow == VerticalWrapMode::Truncate);
        _layoutRect = area;
        _layoutDirty = false;
    }
    return _layout;
}

float Text::PreferredWidth() const {
    // Measured without wrapping, so the empty rectangle does not affect the width. The result
    // bypasses the cache, which holds the layout for the real rectangle.
    return Compute(Rect(), false, false).width;
}

float Text::PreferredHeight() const {
    const RectTransform* rect = GetRectTransform();
    const Rect area = rect ? rect->GetRect() : Rect();
    // Wraps at the present width, so the rectangle's width must be settled before this height
    // means anything.
    return Compute(area, _horizontalOverflow == HorizontalWrapMode::Wrap, false).height;
}

Text::Layout Text::Compute(const Rect& area, bool wrap, bool truncate) const {
    Layout layout;
    Font* font = LayoutFont();
    if (!font || _characters.empty())
        return layout;
    const int count = static_cast<int>(_characters.size());
    // A rectangle of no width would put nearly every character on a line of its own, so it turns
    // wrapping off.
    wrap = wrap && area.width > 0.0f;

    // Break into lines, each character with its pen position from the line start.
    std::vector<float> penX(_characters.size(), 0.0f);
    std::vector<float> advance(_characters.size(), 0.0f);
    std::vector<RawLine> lines;
    int start = 0;
    int breakAt = -1;  // the first character after the last space of the line
    float pen = 0.0f;
    // Measures to the right edge of the furthest inked character, so trailing spaces do not shift
    // centred or right-aligned lines.
    auto widthOf = [&](int from, int to) {
        float width = 0.0f;
        for (int i = from; i < to; ++i) {
            const char32_t c = _characters[static_cast<std::size_t>(i)];
            if (c != U'\n' && !IsSpace(c))
                width = std::max(width, penX[static_cast<std::size_t>(i)] +
                                            advance[static_cast<std::size_t>(i)]);
        }
        return width;
    };
    for (int i = 0; i < count; ++i) {
        const char32_t c = _characters[static_cast<std::size_t>(i)];
        if (c == U'\n') {
            // The line break keeps a pen position too, because it gets an empty quad at the end of
            // its line.
            penX[static_cast<std::size_t>(i)] = pen;
            lines.push_back({start, i + 1, widthOf(start, i)});
            start = i + 1;
            breakAt = -1;
            pen = 0.0f;
            continue;
        }
        float step = c < 0x20 ? 0.0f : font->Advance(c);
        if (i > start)
            step +=
                static_cast<float>(font->Kerning(_characters[static_cast<std::size_t>(i) - 1], c));
        // Spaces never start a new line; they may hang over the edge. The test i > start
        // guarantees at least one character per line, even if it is wider than the area. For "ab
        // cd" with advances of 10, no kerning and a width of 45, "d" would end at 50, so the cut
        // falls at index 3, before "c".
        if (wrap && !IsSpace(c) && i > start && pen + step > area.width) {
            const int cut = breakAt > start ? breakAt : i;
            lines.push_back({start, cut, widthOf(start, cut)});
            // Characters already placed after the cut move to the new line's origin. In that
            // example "c" goes from 30 to 0 and the pen from 40 to 10, where "d" is placed.
            const float shift = cut < count ? penX[static_cast<std::size_t>(cut)] : 0.0f;
            for (int k = cut; k < i; ++k)
                penX[static_cast<std::size_t>(k)] -= shift;
            pen -= shift;
            start = cut;
            breakAt = -1;
            // The current character itself opens the line, so the kerning against its predecessor
            // is dropped from its step.
            if (cut == i) {
                pen = 0.0f;
                step = c < 0x20 ? 0.0f : font->Advance(c);
            }
        }
        penX[static_cast<std::size_t>(i)] = pen;
        advance[static_cast<std::size_t>(i)] = step;
        pen += step;
        if (IsSpace(c))
            breakAt = i + 1;
    }
    // The last line is added even when it has no characters, so text ending in a line break has an
    // empty line below it.
    lines.push_back({start, count, widthOf(start, count)});

    const float lineHeight = static_cast<float>(font->LineSkip()) * _lineSpacing;
    const float glyphHeight = static_cast<float>(font->Ascent() - font->Descent());
    int shown = static_cast<int>(lines.size());
    // A line is kept only if its full glyph height fits, with 0.01 of slack for rounding. With a
    // line height of 14, a glyph height of 13 and an area 30 high, two lines need 27 and fit,
    // while three would need 41.
    if (truncate) {
        shown = 0;
        while (shown < static_cast<int>(lines.size()) &&
               shown * lineHeight + glyphHeight <= area.height + 0.01f)
            ++shown;
    }
    for (const RawLine& line : lines)
        layout.width = std::max(layout.width, line.width);
    // Line spacing counts between lines but not after the last one, and the size covers dropped
    // lines too.
    layout.height = lines.empty() ? 0.0f : (lines.size() - 1) * lineHeight + glyphHeight;
    if (shown == 0)
        return layout;

    const float shownHeight = (shown - 1) * lineHeight + glyphHeight;
    const int row = static_cast<int>(_alignment) / 3;
    const int column = static_cast<int>(_alignment) % 3;
    // Only the lines shown are aligned as a block; y points up, so later lines subtract from this
    // top.
    const float top = row == 0   ? area.YMax()
                      : row == 1 ? area.Center().y + shownHeight * 0.5f
                                 : area.YMin() + shownHeight;
    for (int k = 0; k < shown; ++k) {
        const RawLine& line = lines[static_cast<std::size_t>(k)];
        const float lineTop = top - k * lineHeight;
        const float baseline = lineTop - static_cast<float>(font->Ascent());
        const float left = column == 0   ? area.XMin()
                           : column == 1 ? area.XMin() + (area.width - line.width) * 0.5f
                                         : area.XMax() - line.width;
        layout.lines.push_back({line.start, lineHeight, lineTop});
        for (int i = line.start; i < line.end; ++i) {
            layout.placed.push_back({_characters[static_cast<std::size_t>(i)],
                                     left + penX[static_cast<std::size_t>(i)], baseline});
        }
    }
    return layout;
}

void Text::PrepareForDraw(float pixelsPerUnit) {
    // The negated comparison also catches NaN, which would otherwise spread through the logarithm
    // below.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        pixelsPerUnit = 1.0f;
    // Glyphs are drawn at quarter-octave steps of scale (the next one up), so
    // a label that grows in a tween reuses a few glyph sizes instead of
    // filling the glyph pages with one size per frame.
    const float steps = std::ceil(std::log2(pixelsPerUnit) * 4.0f - 0.01f);
    // A scale of 1.5 gives 2.34 quarter steps, rounded up to 3, and so about 1.68. The 0.01 taken
    // off above keeps a scale a hair over a step from jumping to the next.
    const float quantized = std::exp2(steps / 4.0f);
    // Only the vertices depend on this scale; the layout uses the nominal font size and stays
    // valid.
    if (quantized != _pixelsPerUnit)
        SetVerticesDirty();
    _pixelsPerUnit = quantized;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
    _quadPages.clear();
    const Layout& layout = CurrentLayout();
    if (layout.placed.empty())
        return;
    // At size 14 and a scale of 1.68 this asks for 24 pixels, and dividing by 24 / 14 below brings
    // glyph measurements back to local units.
    const int renderSize = std::clamp(static_cast<int>(std::lround(_fontSize * _pixelsPerUnit)), 1,
                                      Font::MAX_PIXEL_SIZE);
    Font* font = Font::Get(ResolvedFontPath(), renderSize);
    // Glyph pixels per local unit: the drawn font may be larger than the one
    // the text was laid out with.
    const float scale = static_cast<float>(renderSize) / static_cast<float>(_fontSize);
    const Color32 color = GetColor().ToColor32();
    const float page = static_cast<float>(FontAtlas::PAGE_SIZE);
    for (const Placed& placed : layout.placed) {
        const Font::GlyphImage* image =
            font && !HasNoInk(placed.character) ? &font->Image(placed.character) : nullptr;
        // A character without an image still adds four coinciding vertices, or the quads after it
        // would no longer match their character indices.
        if (!image || !image->slot) {
            const Vector3 at{placed.x, placed.baseline, 0.0f};
            vertices.AddUIVertexQuad({UIVertex{at, color, {}}, UIVertex{at, color, {}},
                                      UIVertex{at, color, {}}, UIVertex{at, color, {}}});
            _quadPages.push_back(-1);
            continue;
        }
        const FontAtlas::Slot& slot = *image->slot;
        const float left = placed.x + image->left / scale;
        const float right = left + slot.width / scale;
        const float top = placed.baseline + (font->Ascent() - image->top) / scale;
        const float bottom = top - slot.height / scale;
        const float u0 = slot.x / page;
        const float u1 = (slot.x + slot.width) / page;
        // Slots are measured from the top of the page, while v runs upwards here, hence the
        // subtraction.
        const float vTop = 1.0f - slot.y / page;
        const float vBottom = 1.0f - (slot.y + slot.height) / page;
        vertices.AddUIVertexQuad({UIVertex{{left, top, 0.0f}, color, {u0, vTop}},
                                  UIVertex{{right, top, 0.0f}, color, {u1, vTop}},
                                  UIVertex{{right, bottom, 0.0f}, color, {u1, vBottom}},
                                  UIVertex{{left, bottom, 0.0f}, color, {u0, vBottom}}});
        _quadPages.push_back(slot.page);
    }
}

std::string Text::TextureForVertex(int vertex) const {
    // Empty quads go with the nearest glyph before them (or the first one), so
    // they add no batch of their own.
    const int quad = vertex / 4;
    // With pages -1, 2, -1, 3 the third quad takes page 2 from the quad before it, and the first
    // takes page 2 from the search forwards. If no quad has a glyph, page 0 is used.
    int page = -1;
    for (int q = std::min(quad, static_cast<int>(_quadPages.size()) - 1); q >= 0 && page < 0; --q)
        page = _quadPages[static_cast<std::size_t>(q)];
    for (std::size_t q = 0; q < _quadPages.size() && page < 0; ++q)
        page = _quadPages[q];
    return FontAtlas::PagePath(std::max(page, 0));
}

}  // namespace engine
