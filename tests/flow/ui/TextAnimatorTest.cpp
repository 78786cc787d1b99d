/*
 * Checks how a label's mesh changes while its text is revealed block by block, a block being a
 * character, a word or a line. The quads are compared with those the same label had before the
 * animator was added. Each character owns four vertices, so character n sits at 4n to 4n + 3. The
 * progress is shared equally among the blocks, and each block fades in and moves from the start
 * offset to its place during its own share. Further tests cover word splitting, an invalid block
 * type and when the mesh is rebuilt.
 */
#include "flow/ui/TextAnimator.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

namespace {

using Block = TextAnimator::AnimatedTextBlockType;
using engine::Text;
using engine::UIVertex;
using engine::Vector3;
using solvane::testing::ExpectThrows;
using solvane::testing::MakeRect;

// Where an unrevealed block starts, relative to its place.
const Vector3 START_OFFSET{0.0f, -40.0f, 0.0f};

// Counts the label's rebuilds: it runs after the animator on every mesh build.
class RebuildCounter : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper&) override { ++builds; }
    int builds = 0;
};

class TextAnimatorTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = solvane::testing::MakeCanvas();
    }

    Text* MakeText(const std::string& content) {
        engine::RectTransform* rect = MakeRect("Label", canvas->GetRectTransform(), {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {380.0f, 300.0f});
        auto* text = rect->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(24);
        text->SetText(content);
        return text;
    }

    // Callers that need the plain mesh must read it before this call, since the animator alters
    // later builds. The curves are left at their defaults, which the expected values take to be
    // linear.
    TextAnimator* AddAnimator(Text* text, Block block) {
        auto* animator = text->GetGameObject()->AddComponent<TextAnimator>();
        animator->SetBlockType(block);
        animator->SetStartPos(START_OFFSET);
        return animator;
    }

    engine::Canvas* canvas = nullptr;
};

// What a revealed character at block progress p looks like with linear curves.
struct Expected {
    int character;
    // Runs from 0, transparent and at the full start offset, to 1, opaque and in place.
    float blockProgress;
};

struct RevealCase {
    const char* name;
    Block block;
    const char* text;
    float progress;
    std::vector<Expected> expected;
    // Characters that belong to no block (the space between words) keep their plain quad.
    std::vector<int> untouched;
};

TEST_F(TextAnimatorTest, RevealsEachBlockInItsOwnShareOfTheProgress) {
    // With n blocks, block i is at progress * n - i, held between 0 and 1. Ten characters at 0.25
    // give 2.5: characters 0 and 1 are done, 2 is half way and 3 has not begun. Three words at 0.5
    // give 1.5, so the second is half way. A line break belongs to the line it ends, but to no
    // word.
    const std::vector<RevealCase> cases = {
        {"characters, a quarter through ten",
         Block::Character,
         "abcdefghij",
         0.25f,
         {{0, 1.0f}, {1, 1.0f}, {2, 0.5f}, {3, 0.0f}, {9, 0.0f}},
         {}},
        {"characters, all hidden at the start",
         Block::Character,
         "abcd",
         0.0f,
         {{0, 0.0f}, {3, 0.0f}},
         {}},
        {"characters, all in place at the end",
         Block::Character,
         "abcd",
         1.0f,
         {{0, 1.0f}, {3, 1.0f}},
         {}},
        {"words, the first done at half",
         Block::Word,
         "ab cd",
         0.5f,
         {{0, 1.0f}, {1, 1.0f}, {3, 0.0f}, {4, 0.0f}},
         {2}},
        {"words, the second half way",
         Block::Word,
         "ab cd",
         0.75f,
         {{0, 1.0f}, {3, 0.5f}, {4, 0.5f}},
         {2}},
        {"words, runs of spaces and a line break",
         Block::Word,
         "a  bc\nd",
         0.5f,
         {{0, 1.0f}, {3, 0.5f}, {4, 0.5f}, {6, 0.0f}},
         {1, 2, 5}},
        {"lines, the first with its break at half",
         Block::Line,
         "ab\ncd",
         0.5f,
         {{0, 1.0f}, {2, 1.0f}, {3, 0.0f}, {4, 0.0f}},
         {}},
        {"lines, the second to the end of the text",
         Block::Line,
         "ab\ncd",
         0.75f,
         {{1, 1.0f}, {3, 0.5f}, {4, 0.5f}},
         {}},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.name);
        Text* text = MakeText(c.text);
        // A copy, taken while the label has no animator, that serves as the reference for position
        // and colour.
        const std::vector<UIVertex> plain = text->Vertices().Vertices();
        TextAnimator* animator = AddAnimator(text, c.block);
        animator->SetProgress(c.progress);
        const std::vector<UIVertex> shown = text->Vertices().Vertices();
        // The animator alters quads without adding or removing them. A different size would also
        // make the indexing below invalid.
        ASSERT_EQ(shown.size(), plain.size());

        for (const Expected& e : c.expected) {
            SCOPED_TRACE("character " + std::to_string(e.character));
            // Half way gives 127.5, which rounds to 128. The label's own alpha is taken to be 255.
            const auto alpha = static_cast<int>(std::round(255.0f * e.blockProgress));
            // The offset shrinks as the block advances: at 0.5 the character is still 20 units
            // below its place.
            const Vector3 offset = START_OFFSET * (1.0f - e.blockProgress);
            for (int v = 4 * e.character; v < 4 * e.character + 4; ++v) {
                EXPECT_EQ(shown[v].color.a, alpha);
                EXPECT_EQ(shown[v].color.r, plain[v].color.r) << "the colour stays";
                EXPECT_NEAR(shown[v].position.x, plain[v].position.x + offset.x, 1e-3f);
                EXPECT_NEAR(shown[v].position.y, plain[v].position.y + offset.y, 1e-3f);
            }
        }
        // White space between words is never hidden or moved, whatever the progress.
        for (int character : c.untouched) {
            for (int v = 4 * character; v < 4 * character + 4; ++v) {
                EXPECT_EQ(shown[v].color.a, plain[v].color.a) << "character " << character;
                EXPECT_EQ(shown[v].position, plain[v].position) << "character " << character;
            }
        }
        // Removed at once, so labels of earlier cases do not pile up on the canvas.
        engine::Object::DestroyImmediate(text->GetGameObject());
        Step();
    }
}

TEST_F(TextAnimatorTest, WordsAreTheRunsOfNonWhiteSpace) {
    using Word = TextAnimator::Word;
    // A word is its start index and its length, so "cd" in "ab cd" is {3, 2}. The second argument
    // is the number of visible characters. With a count of 3 the word starting at 3 is still
    // returned at full length, while the one at 6 is left out.
    EXPECT_EQ(TextAnimator::GetWords("ab cd", 5), (std::vector<Word>{{0, 2}, {3, 2}}));
    EXPECT_EQ(TextAnimator::GetWords("  it's\tok\n", 10), (std::vector<Word>{{2, 4}, {7, 2}}));
    // Indices count code points, as the label's quads do.
    EXPECT_EQ(TextAnimator::GetWords("\u00e9t\u00e9 ok", 6), (std::vector<Word>{{0, 3}, {4, 2}}));
    EXPECT_TRUE(TextAnimator::GetWords(" \n ", 3).empty());
    // A word that starts beyond the visible characters is not animated.
    EXPECT_EQ(TextAnimator::GetWords("ab cd ef", 3), (std::vector<Word>{{0, 2}, {3, 2}}));
}

TEST_F(TextAnimatorTest, ABlockTypeOutsideTheEnumerationIsRefused) {
    Text* text = MakeText("abc");
    TextAnimator* animator = AddAnimator(text, Block::Character);
    // A copy of a valid mesh, made before the block type is spoilt. Passing it to ModifyMesh
    // directly lets the exception reach the test instead of ending in the label's rebuild.
    engine::VertexHelper vertices = text->Vertices();
    animator->SetBlockType(static_cast<Block>(3));
    ExpectThrows<engine::ArgumentOutOfRangeException>([&] { animator->ModifyMesh(vertices); },
                                                      "_blockType");

    // Inside the label's rebuild the error is logged and the label still has its mesh.
    solvane::testing::ExpectLog logged(engine::LogLevel::Exception, "Unknown text block type 3");
    // Three characters of four vertices each. This read triggers the rebuild, so the expected log
    // entry has to be declared before it.
    EXPECT_EQ(text->Vertices().CurrentVertCount(), 12);
}

TEST_F(TextAnimatorTest, RebuildsOnlyWhenTheProgressChangesAndLeavesNoTraceWhenDisabled) {
    Text* text = MakeText("abc");
    const std::vector<UIVertex> plain = text->Vertices().Vertices();
    TextAnimator* animator = AddAnimator(text, Block::Character);
    auto* counter = text->GetGameObject()->AddComponent<RebuildCounter>();
    // Brings the mesh up to date with both new components, so that builds counted from here on
    // come from the progress alone.
    text->Vertices();
    const int builds = counter->builds;

    StepFrames(3);
    text->Vertices();
    EXPECT_EQ(counter->builds, builds) << "an unchanged progress rebuilds nothing";

    animator->SetProgress(0.5f);
    StepFrames(3);
    text->Vertices();
    // One change costs one rebuild, although three frames pass and the mesh is read afterwards.
    EXPECT_EQ(counter->builds, builds + 1);
    // Vertex 8 is the first of character 2. Three characters at 0.5 give 1.5, so the last one has
    // not begun and is still transparent.
    EXPECT_LT(text->Vertices().Vertices()[8].color.a, plain[8].color.a);

    // The animator works on the mesh as it is built, so a build without it must give back the
    // plain quads.
    animator->SetEnabled(false);
    const std::vector<UIVertex> restored = text->Vertices().Vertices();
    for (std::size_t v = 0; v < plain.size(); ++v) {
        EXPECT_EQ(restored[v].color.a, plain[v].color.a) << v;
        EXPECT_EQ(restored[v].position, plain[v].position) << v;
    }
}

}  // namespace
