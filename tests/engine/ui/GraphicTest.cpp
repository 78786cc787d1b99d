/*
 * Checks the geometry and colour that texts and images produce, up to the vertices handed to the
 * renderer. Changes to a graphic only mark it as out of date; the mesh or the line layout is
 * brought up to date when a test next reads it, so most tests need no frame step. The tween test
 * instead moves the application clock, and the canvas group test runs a draw pass into a recording
 * renderer and reads the vertex colours there.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/DrawPass.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/render/RecordingRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;
using engine::VertexHelper;
using solvane::testing::AddImage;
using solvane::testing::MakeRect;

// Lifts character i by 10 * i units: what a text reveal does to each quad.
class LiftCharacters : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(VertexHelper& vertices) override {
        for (int i = 0; i < vertices.CurrentVertCount(); ++i) {
            UIVertex vertex;
            vertices.PopulateUIVertex(vertex, i);
            // Integer division gives the four vertices of a quad the same lift: 0 to 3 stay, 4 to
            // 7 rise by 10, 8 to 11 by 20.
            vertex.position.y += 10.0f * static_cast<float>(i / 4);
            vertices.SetUIVertex(vertex, i);
        }
        ++calls;
    }
    // Counts the rebuilds, since the modifier runs once in each.
    int calls = 0;
};

class GraphicTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = solvane::testing::MakeCanvas();
    }

    // The size is the rectangle the text has to wrap and truncate in, centred on the canvas.
    Text* MakeText(const std::string& content, Vector2 size, int fontSize = 20) {
        RectTransform* rect =
            MakeRect("Label", canvas->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        auto* text = rect->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(content);
        return text;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(GraphicTest, TextHasOneQuadPerVisibleCharacterInTextOrder) {
    Text* text = MakeText("Hi there\nyou", {400, 400});
    // The line break counts as a character: the space is number 2, the break number 8, and "you"
    // starts at 9.
    ASSERT_EQ(text->CharacterCount(), 12);
    EXPECT_EQ(text->VisibleCharacterCount(), 12);
    const VertexHelper& mesh = text->Vertices();
    // Four vertices and six indices for each of the 12 characters. Invisible ones keep their
    // quads, so character i is found at vertex 4 * i.
    ASSERT_EQ(mesh.CurrentVertCount(), 48);
    EXPECT_EQ(mesh.CurrentIndexCount(), 72);

    // The space and the line break are quads of no size.
    for (int character : {2, 8}) {
        const auto& v = mesh.Vertices();
        for (int k = 1; k < 4; ++k)
            EXPECT_EQ(v[character * 4 + k].position, v[character * 4].position) << character;
    }
    // Characters run left to right; the second line starts below the first.
    const auto& v = mesh.Vertices();
    EXPECT_LT(v[0].position.x, v[4].position.x);
    EXPECT_LT(v[9 * 4].position.y, v[0].position.y);

    ASSERT_EQ(text->Lines().size(), 2u);
    EXPECT_EQ(text->Lines()[0].startCharIdx, 0);
    EXPECT_EQ(text->Lines()[1].startCharIdx, 9);
}

TEST_F(GraphicTest, TextWrapsAtSpacesAndTruncatesWhatDoesNotFit) {
    Text* text = MakeText("aaaa bbbb cccc", {1000, 1000});
    // Both preferred sizes are measured while the rectangle is wide enough for a single line, and
    // serve as the yardstick for the sizes below.
    const float oneLine = text->PreferredHeight();
    const float wordsWidth = text->PreferredWidth();
    ASSERT_GT(wordsWidth, 0.0f);

    // Narrower than the text: each word on its own line.
    text->GetRectTransform()->SetSizeDelta({wordsWidth * 0.4f, 1000});
    // The lines are laid out anew on this read. Two words need well over 0.4 of the full width and
    // one word less, so each gets its own line.
    ASSERT_EQ(text->Lines().size(), 3u);
    EXPECT_EQ(text->Lines()[1].startCharIdx, 5);
    EXPECT_EQ(text->Lines()[2].startCharIdx, 10);
    // Wrapping hides nothing: the two spaces at the breaks still count among the 14 characters.
    EXPECT_EQ(text->VisibleCharacterCount(), 14);

    // Room for one line only: the rest is cut and not visible.
    text->GetRectTransform()->SetSizeDelta({wordsWidth * 0.4f, oneLine + 1.0f});
    EXPECT_EQ(text->Lines().size(), 1u);
    // The first word and the space after it. The cut characters lose their quads altogether, which
    // leaves 5 * 4 vertices.
    EXPECT_EQ(text->VisibleCharacterCount(), 5);
    EXPECT_EQ(text->Vertices().CurrentVertCount(), 20);

    // Unless the text may overflow.
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    // The width is still narrow, so the text keeps wrapping; only the cut at the lower edge is
    // gone.
    EXPECT_EQ(text->VisibleCharacterCount(), 14);
}

TEST_F(GraphicTest, MeshModifiersReshapeEachRebuild) {
    Text* text = MakeText("abc", {400, 100});
    // A copy, because the mesh behind Vertices() is rebuilt further down and the plain positions
    // are needed for comparison.
    const std::vector<UIVertex> plain = text->Vertices().Vertices();
    ASSERT_EQ(plain.size(), 12u) << "four vertices for each of three characters";
    auto* lift = text->GetGameObject()->AddComponent<LiftCharacters>();
    // The text has to be told that its mesh is out of date; the rebuild itself happens on the next
    // read.
    text->SetVerticesDirty();
    const std::vector<UIVertex> lifted = text->Vertices().Vertices();
    ASSERT_EQ(lifted.size(), plain.size());
    EXPECT_EQ(lift->calls, 1);
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_FLOAT_EQ(lifted[i].position.y, plain[i].position.y + 10.0f * (i / 4)) << i;

    // Reading again without a change does not rebuild.
    text->Vertices();
    EXPECT_EQ(lift->calls, 1);

    // A disabled modifier is left out of the rebuild.
    lift->SetEnabled(false);
    text->SetVerticesDirty();
    const std::vector<UIVertex> restored = text->Vertices().Vertices();
    ASSERT_EQ(restored.size(), plain.size());
    // Vertex 4 belongs to the second character, which had been lifted by 10. The first character
    // is never lifted and would prove nothing.
    EXPECT_EQ(restored[4].position, plain[4].position);
}

TEST_F(GraphicTest, TweensDriveUiValuesByName) {
    RectTransform* rect =
        MakeRect("Bar", canvas->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
    Image* image = AddImage(rect, Color(1, 0, 0, 1));
    image->SetType(Image::Type::Filled);
    // The tweens run from the value found on the object, so this sets the start.
    image->SetFillAmount(0.0f);
    auto* group = rect->GetGameObject()->AddComponent<CanvasGroup>();

    // Linear easing throughout makes half the time half the way, which the checks at 0.5 seconds
    // rely on.
    engine::Tweens::Property<float>(image, "fillAmount", 1.0f, 1.0f)
        ->SetEase(engine::EaseType::Linear)
        .Play();
    engine::Tweens::Property<float>(image, "alpha", 0.5f, 1.0f)
        ->SetEase(engine::EaseType::Linear)
        .Play();
    engine::Tweens::Property<float>(group, "alpha", 0.0f, 1.0f)
        ->SetEase(engine::EaseType::Linear)
        .Play();
    engine::UiTweens::AnchoredPosition(rect, {50, -30}, 1.0f)
        ->SetEase(engine::EaseType::Linear)
        .Play();
    engine::UiTweens::SizeDelta(rect, {200, 40}, 1.0f)->SetEase(engine::EaseType::Linear).Play();

    // Halfway values: the image's alpha goes from 1 to 0.5 and stands at 0.75, x from 0 to 50 at
    // 25, and the width from 100 to 200 at 150. The tolerances leave room for the clock landing
    // slightly off the half second.
    app->AdvanceTo(0.5);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(image->GetColor().a, 0.75f, 0.02f);
    EXPECT_EQ(image->GetColor().r, 1.0f) << "an alpha tween keeps the colour";
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 25.0f, 1.0f);
    EXPECT_NEAR(rect->SizeDelta().x, 150.0f, 2.0f);

    // Past the one second duration, so the values must have landed on their targets, not merely
    // near them.
    app->AdvanceTo(1.1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(50, -30));
    EXPECT_TRUE(engine::TweenProperties::Has<Color>(image, "color"));
    // A name that the target's type does not have is refused when the tween is created.
    EXPECT_THROW(engine::Tweens::Property<float>(group, "fillAmount", 1.0f, 1.0f),
                 engine::ArgumentException);
}

TEST_F(GraphicTest, CanvasGroupAlphaFadesWhatIsDrawnBelowIt) {
    RectTransform* panel =
        MakeRect("Panel", canvas->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    auto* outer = panel->GetGameObject()->AddComponent<CanvasGroup>();
    RectTransform* child = MakeRect("Child", panel, {0, 0}, {1, 1}, {0, 0});
    AddImage(child, Color(1, 1, 1, 0.8f));
    auto* inner = child->GetGameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);

    solvane::testing::RecordingRenderer recorder;
    engine::DrawPass pass;
    pass.Render(recorder);
    // The panel has a group but no graphic, so the child's image is the only draw.
    ASSERT_EQ(recorder.Draws(), std::vector<std::string>{"plain"});
    // Nested groups multiply with the image's own alpha: 0.8 * 0.5 * 0.5 = 0.2, or 51 of 255.
    EXPECT_NEAR(recorder.lastBatch.front().color.a, 0.8f * 0.25f * 255.0f, 1.0f);

    inner->SetIgnoreParentGroups(true);
    pass.Render(recorder);
    // Without the outer group 0.8 * 0.5 = 0.4 is left, or 102 of 255.
    EXPECT_NEAR(recorder.lastBatch.front().color.a, 0.8f * 0.5f * 255.0f, 1.0f);

    outer->SetAlpha(0.0f);
    // The child has to listen to its parents again, or the outer group's zero would not reach it.
    inner->SetIgnoreParentGroups(false);
    pass.Render(recorder);
    EXPECT_TRUE(recorder.Draws().empty()) << "a fully transparent group draws nothing";
}

}  // namespace
