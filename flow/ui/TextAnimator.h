#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {
class Text;
class VertexHelper;
}  // namespace engine

// Reveals the text label on its object block by block: as one overall progress goes from
// 0 to 1, each character, word or line in turn fades in along the alpha curve and slides
// from the start offset into place along the position curve. It reshapes the label's
// mesh (one quad per character), so the label keeps its own layout and the effect
// disappears with the component.
//
// Whoever reveals the text drives Progress (a tween, a template animation); the animator
// asks for a rebuild only when the value changed since the last frame.
class TextAnimator : public engine::Behaviour, public engine::IMeshModifier {
public:
    enum class AnimatedTextBlockType : int {
        Character = 0,
        Word = 1,
        Line = 2,
    };

    // A word of a text: its first character (code point index) and its length.
    struct Word {
        int index = 0;
        int length = 0;
        friend bool operator==(const Word&, const Word&) = default;
    };

    float Progress() const { return _progress; }
    void SetProgress(float progress);

    const engine::AnimationCurve& AlphaCurve() const { return _alphaCurve; }
    void SetAlphaCurve(engine::AnimationCurve curve);
    const engine::AnimationCurve& PosCurve() const { return _posCurve; }
    void SetPosCurve(engine::AnimationCurve curve);
    const engine::Vector3& StartPos() const { return _startPos; }
    void SetStartPos(const engine::Vector3& startPos);
    AnimatedTextBlockType BlockType() const { return _blockType; }
    void SetBlockType(AnimatedTextBlockType blockType);

    // The progress of block `currentIndex` of `blockCount`: each block animates during its
    // own 1/blockCount of the overall progress, one after the other.
    float GetProgress(int blockCount, int currentIndex) const;
    // The maximal runs of non-white-space characters of `input` (UTF-8), as code point
    // ranges; runs that start beyond `visibleCount` are left out.
    static std::vector<Word> GetWords(std::string_view input, int visibleCount);

    // engine::ArgumentOutOfRangeException for a block type outside the enumeration.
    void ModifyMesh(engine::VertexHelper& vertices) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using ProgressOf = std::function<float(int)>;

    void AnimateChars(engine::VertexHelper& vertices, int startIndex, int endIndex,
                      const ProgressOf& progressOf);
    void AnimateWords(engine::VertexHelper& vertices);
    void AnimateLines(engine::VertexHelper& vertices);
    engine::Text* TextComp();
    void MarkDirty();

    engine::AnimationCurve _alphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _posCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 _startPos;
    AnimatedTextBlockType _blockType = AnimatedTextBlockType::Character;
    float _prevProgress = 0.0f;
    float _progress = 0.0f;
    engine::Ref<engine::Text> _textComp_;
};
