#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

// A text label: UTF-8 text in one colour, laid out in its rectangle with a
// TrueType font (DejaVu Sans unless told otherwise), "\n" starting a new line.
//
// The mesh has one quad of four vertices (top-left, top-right, bottom-right,
// bottom-left) per visible character, in text order, spaces and line breaks
// included (as quads of no size), so a mesh modifier can move or fade
// character i through vertices 4i .. 4i + 3. Character indices count Unicode
// code points.
//
// With wrapping on, lines break at spaces (or inside a word longer than the
// line); with vertical truncation, lines that do not fit in the rectangle are
// dropped and their characters are not visible.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    static constexpr int DEFAULT_FONT_SIZE = 14;

    // One laid-out line: its first character, its height and the y of its top
    // edge in local space.
    struct LineInfo {
        int startCharIdx = 0;
        float height = 0.0f;
        float topY = 0.0f;
    };

    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // A font resource path; empty means the default for the style.
    const std::string& FontPath() const { return _fontPath; }
    void SetFontPath(std::string path);
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    int FontSize() const { return _fontSize; }
    // At least 1.
    void SetFontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Multiplies the distance between lines.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    // Code points in the text, and how many of them are laid out visibly.
    int CharacterCount() const;
    int VisibleCharacterCount() const;
    const std::vector<LineInfo>& Lines() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;

    void PrepareForDraw(float pixelsPerUnit) override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    std::string TextureForVertex(int vertex) const override;

private:
    struct Placed {
        char32_t character = 0;
        float x = 0.0f;  // pen position in local space
        float baseline = 0.0f;
    };
    struct Layout {
        std::vector<Placed> placed;  // the visible characters
        std::vector<LineInfo> lines;
        float width = 0.0f;   // the widest line
        float height = 0.0f;  // all lines, truncated or not
    };

    std::string ResolvedFontPath() const;
    Font* LayoutFont() const;
    void Changed();
    const Layout& CurrentLayout() const;
    Layout Compute(const Rect& area, bool wrap, bool truncate) const;

    std::string _text;
    std::string _fontPath;
    FontStyle _fontStyle = FontStyle::Normal;
    int _fontSize = DEFAULT_FONT_SIZE;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
    float _pixelsPerUnit = 1.0f;

    std::vector<char32_t> _characters;
    mutable Layout _layout;
    mutable Rect _layoutRect;
    mutable bool _layoutDirty = true;
    std::vector<int> _quadPages;
};

}  // namespace engine
