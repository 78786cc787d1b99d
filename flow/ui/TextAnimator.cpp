/*
 * Edits the vertices of a label's mesh so that its text appears block by block. The setters store
 * a value and mark the label dirty; ModifyMesh then splits the text by block type, GetProgress
 * gives each block its share of the overall progress, and AnimateChars applies it to the block's
 * quads. Alpha is multiplied and the offset added in place, so each pass needs a freshly built
 * mesh, or the effect would pile up.
 */
#include "flow/ui/TextAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

namespace {

constexpr int VERTICES_PER_CHARACTER = 4;

// UTF-8 bytes of the form 10xxxxxx continue a character. "é" is C3 A9, and A9 & C0 is 80, so the
// pair counts as one code point.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// ASCII white space only: a no-break space counts as part of a word.
bool IsWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
           byte == '\f';
}

std::uint8_t ScaledAlpha(std::uint8_t alpha, float factor) {
    const float scaled = std::round(static_cast<float>(alpha) * std::clamp(factor, 0.0f, 1.0f));
    return static_cast<std::uint8_t>(scaled);
}

}  // namespace

void TextAnimator::SetProgress(float progress) {
    MarkDirty();
    _progress = progress;
}

void TextAnimator::SetAlphaCurve(engine::AnimationCurve curve) {
    _alphaCurve = std::move(curve);
    MarkDirty();
}

void TextAnimator::SetPosCurve(engine::AnimationCurve curve) {
    _posCurve = std::move(curve);
    MarkDirty();
}

void TextAnimator::SetStartPos(const engine::Vector3& startPos) {
    _startPos = startPos;
    MarkDirty();
}

void TextAnimator::SetBlockType(AnimatedTextBlockType blockType) {
    _blockType = blockType;
    MarkDirty();
}

void TextAnimator::OnEnable() {
    // Otherwise the first Update would see an old difference and ask for a second rebuild.
    _prevProgress = _progress;
    MarkDirty();
}

// The label is rebuilt without the effect.
void TextAnimator::OnDisable() {
    MarkDirty();
}

// Catches changes made to the progress by anything that bypasses SetProgress, once a
// frame, so an unchanged progress never rebuilds the mesh.
void TextAnimator::Update() {
    if (_progress == _prevProgress)
        return;
    _prevProgress = _progress;
    MarkDirty();
}

// With 4 blocks at progress 0.6, the scaled value 2.4 less each index gives 1, 1, 0.4 and 0: two
// blocks done, the third under way, the last not begun. No blocks counts as finished.
float TextAnimator::GetProgress(int blockCount, int currentIndex) const {
    if (blockCount <= 0)
        return 1.0f;
    const float n = static_cast<float>(blockCount);
    return std::clamp(_progress * n - static_cast<float>(currentIndex), 0.0f, 1.0f);
}

// "Hi  you" gives {0, 2} and {4, 3}. White space is counted in the index though it belongs to no
// word, which keeps the indices in step with the mesh's one quad per character.
std::vector<TextAnimator::Word> TextAnimator::GetWords(std::string_view input, int visibleCount) {
    std::vector<Word> words;
    int codePoint = -1;
    bool inWord = false;
    for (char byte : input) {
        if (IsContinuationByte(byte))
            continue;
        ++codePoint;
        if (IsWhiteSpace(byte)) {
            inWord = false;
            continue;
        }
        if (inWord) {
            ++words.back().length;
            continue;
        }
        if (codePoint > visibleCount)
            break;
        words.push_back({codePoint, 1});
        inWord = true;
    }
    return words;
}

void TextAnimator::ModifyMesh(engine::VertexHelper& vertices) {
    switch (_blockType) {
        case AnimatedTextBlockType::Character: {
            const int count = vertices.CurrentVertCount() / VERTICES_PER_CHARACTER;
            AnimateChars(vertices, 0, count,
                         [this, count](int i) { return GetProgress(count, i); });
            return;
        }
        case AnimatedTextBlockType::Word:
            AnimateWords(vertices);
            return;
        case AnimatedTextBlockType::Line:
            AnimateLines(vertices);
            return;
    }
    // Reached only by a value cast into the enumeration, since every named type returns above.
    throw engine::ArgumentOutOfRangeException(
        "_blockType", "Unknown text block type " + std::to_string(static_cast<int>(_blockType)));
}

void TextAnimator::AnimateWords(engine::VertexHelper& vertices) {
    engine::Text* text = TextComp();
    if (!text)
        return;
    const std::vector<Word> words = GetWords(text->GetText(), text->VisibleCharacterCount());
    const int count = static_cast<int>(words.size());
    for (int k = 0; k < count; ++k) {
        // The overall progress is shared by word, not by length: of 4 words each takes a quarter,
        // however long it is.
        const float progress = GetProgress(count, k);
        AnimateChars(vertices, words[k].index, words[k].index + words[k].length,
                     [progress](int) { return progress; });
    }
}

void TextAnimator::AnimateLines(engine::VertexHelper& vertices) {
    engine::Text* text = TextComp();
    if (!text)
        return;
    const std::vector<engine::Text::LineInfo>& lines = text->Lines();
    const int count = static_cast<int>(lines.size());
    for (int k = 0; k < count; ++k) {
        const int start = lines[k].startCharIdx;
        // A line runs up to the start of the next; the last one has no next and ends with the
        // text.
        const int end = k + 1 < count ? lines[k + 1].startCharIdx : text->CharacterCount();
        const float progress = GetProgress(count, k);
        AnimateChars(vertices, start, end, [progress](int) { return progress; });
    }
}

void TextAnimator::AnimateChars(engine::VertexHelper& vertices, int startIndex, int endIndex,
                                const ProgressOf& progressOf) {
    engine::Text* text = TextComp();
    // Without a label the mesh's own quads are the characters.
    const int visible = std::min(text ? text->VisibleCharacterCount() : INT32_MAX,
                                 vertices.CurrentVertCount() / VERTICES_PER_CHARACTER);
    // Both ends are clamped, so a range past the visible text shrinks or becomes empty instead of
    // touching vertices that do not exist: 8 to 12 with 10 visible animates 8 and 9.
    const int end = std::clamp(endIndex, 0, visible);
    for (int i = std::clamp(startIndex, 0, visible); i < end; ++i) {
        const float p = progressOf(i);
        const float alpha = _alphaCurve.Evaluate(p);
        // Full offset where the curve is 0, none where it is 1: a start of -18 at 0.5 gives -9.
        // Unlike alpha this is not clamped, so a curve above 1 carries the text past its place.
        const engine::Vector3 offset = _startPos * (1.0f - _posCurve.Evaluate(p));
        for (int v = VERTICES_PER_CHARACTER * i; v < VERTICES_PER_CHARACTER * (i + 1); ++v) {
            engine::UIVertex vertex;
            vertices.PopulateUIVertex(vertex, v);
            vertex.color.a = ScaledAlpha(vertex.color.a, alpha);
            vertex.position = vertex.position + offset;
            vertices.SetUIVertex(vertex, v);
        }
    }
}

engine::Text* TextAnimator::TextComp() {
    // Looked up again whenever the cached label is gone. The result is null without an owner or a
    // label, so callers check it.
    if (!_textComp_.IsAlive())
        if (engine::GameObject* owner = GetGameObject())
            _textComp_ = owner->GetComponent<engine::Text>();
    return _textComp_.Get();
}

void TextAnimator::MarkDirty() {
    if (engine::Text* text = TextComp())
        text->SetVerticesDirty();
}
