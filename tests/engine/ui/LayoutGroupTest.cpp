/*
 * Checks how layout groups and size fitters size and place their children, by reading rectangles
 * back after a layout pass without drawing anything. Most row tests add children through Child,
 * which records them, and pass expected left edges and widths to ExpectSpans; that refreshes the
 * canvas and measures the recorded children against the row. The column and fitter tests build
 * their own children and read heights and corners directly. Since sizes change at layout time, a
 * test has to refresh the canvas or force a rebuild between changing something and measuring it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ContentSizeFitter;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::VerticalLayoutGroup;
using solvane::testing::MakeRect;

// The left edge and width of a child in its row's local space, where the row
// runs from x = 0.
struct Span {
    float left;
    float width;
};

class LayoutGroupTest : public solvane::testing::UiFixture {
protected:
    // The row's pivot is in the middle of its left edge, so changing its width moves the right
    // edge and leaves the left one in place.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = solvane::testing::MakeCanvas();
        row = MakeRect("Row", canvas->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100},
                       {0, 0}, {0, 0.5f});
    }

    // Adds a child to the row with the three widths a horizontal group works from. The 10 x 10
    // start size matches none of the expected widths, so a child the group failed to size would be
    // noticed. Children are recorded in creation order, and that order does not change when
    // siblings are rearranged.
    RectTransform* Child(float minWidth, float preferredWidth, float flexibleWidth) {
        RectTransform* child = MakeRect("Child", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        auto* element = child->GetGameObject()->AddComponent<LayoutElement>();
        element->SetMinWidth(minWidth);
        element->SetPreferredWidth(preferredWidth);
        element->SetFlexibleWidth(flexibleWidth);
        children.push_back(child);
        return child;
    }

    std::vector<Span> Spans() {
        // Brings the layout up to date first; corners read before this could still belong to the
        // previous sizes.
        canvas->Refresh();
        std::vector<Span> spans;
        for (RectTransform* child : children) {
            const auto corners = child->WorldCorners();
            const float rowLeft = row->WorldCorners()[0].x;
            // Corner 0 is the bottom-left and corner 3 the bottom-right. Subtracting the row's
            // left edge turns world x into a distance along the row, which holds as long as
            // nothing above the row scales it.
            spans.push_back({corners[0].x - rowLeft, corners[3].x - corners[0].x});
        }
        return spans;
    }

    void ExpectSpans(const std::vector<Span>& expected, const char* what) {
        const std::vector<Span> actual = Spans();
        // Has to be an ASSERT, as the loop indexes both vectors by the same i. It leaves this
        // helper only; the calling test carries on.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].left, expected[i].left, 0.01f) << what << ", child " << i;
            EXPECT_NEAR(actual[i].width, expected[i].width, 0.01f) << what << ", child " << i;
        }
    }

    engine::Canvas* canvas = nullptr;
    RectTransform* row = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, ARowGivesMinimumThenPreferredThenFlexibleSpace) {
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    // The order is left, right, top, bottom.
    group->SetPadding({10, 10, 0, 0});
    group->SetSpacing(5);
    Child(40, 60, 0);
    Child(20, 100, 1);
    Child(30, 30, 0);

    // Room for every preferred size (10 + 60 + 5 + 100 + 5 + 30 + 10 = 220):
    // the 80 left over go to the flexible child.
    ExpectSpans({{10, 60}, {75, 180}, {260, 30}}, "roomy");

    // Between the minimum total (120) and the preferred (220): halfway.
    row->SetSizeDelta({170, 100});
    // Padding and spacing take 30 of the 170, leaving 140 for the children. Their minimums add up
    // to 90 and their preferred widths to 190, so each gets (140 - 90) / (190 - 90) = 0.5 of the
    // way: 40 to 60 gives 50, 20 to 100 gives 60, and 30 stays 30.
    ExpectSpans({{10, 50}, {65, 60}, {130, 30}}, "tight");

    // Below the minimum total, children keep their minimum and overflow.
    row->SetSizeDelta({80, 100});
    // The last child ends at 110, 30 past the row's right edge; neither spacing nor padding is
    // squeezed to make room.
    ExpectSpans({{10, 40}, {55, 20}, {80, 30}}, "cramped");
}

TEST_F(LayoutGroupTest, WithoutFlexibleChildrenTheRowSitsByItsAlignment) {
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildAlignment(TextAnchor::MiddleRight);
    Child(0, 50, 0);
    Child(0, 50, 0);
    // The two children need 100 of the row's 300, so right alignment puts the unused 200 in front
    // of the first.
    ExpectSpans({{200, 50}, {250, 50}}, "right aligned");

    // Force expand makes every child flexible: the room is shared.
    group->SetChildForceExpandWidth(true);
    // The same 200 is now split evenly, adding 100 to each preferred width of 50. Nothing is left
    // over, so the right alignment no longer has an effect.
    ExpectSpans({{0, 150}, {150, 150}}, "expanded");
}

TEST_F(LayoutGroupTest, AColumnStacksFromTheTopAndFillsItsWidth) {
    RectTransform* column =
        MakeRect("Column", canvas->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 400});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // Left on, this would share the spare height among the children, and the exact 50 and 70
    // expected below would not hold.
    group->SetChildForceExpandHeight(false);
    group->SetPadding({0, 0, 20, 0});
    group->SetSpacing(10);
    RectTransform* first = MakeRect("First", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    // Sets a minimum and no preferred height; the minimum alone is enough to give the child its
    // 50.
    first->GetGameObject()->AddComponent<LayoutElement>()->SetMinHeight(50);
    RectTransform* second = MakeRect("Second", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    second->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(70);
    // An inactive child and one that ignores layout take no room.
    MakeRect("Hidden", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10})
        ->GetGameObject()
        ->SetActive(false);
    MakeRect("Free", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10})
        ->GetGameObject()
        ->AddComponent<LayoutElement>()
        ->SetIgnoreLayout(true);

    canvas->Refresh();
    // Corner 1 is the top-left. World y grows upwards, so distances down the column are this value
    // minus the child's top.
    const float top = column->WorldCorners()[1].y;
    EXPECT_NEAR(top - first->WorldCorners()[1].y, 20.0f, 0.01f);
    EXPECT_NEAR(first->GetRect().height, 50.0f, 0.01f);
    // 20 of padding, 50 for the first child and 10 of spacing put the second child's top at 80.
    EXPECT_NEAR(top - second->WorldCorners()[1].y, 80.0f, 0.01f);
    EXPECT_NEAR(second->GetRect().height, 70.0f, 0.01f);
    EXPECT_NEAR(first->GetRect().width, 200.0f, 0.01f) << "children fill the column's width";
}

TEST_F(LayoutGroupTest, AContentSizeFitterGrowsWithItsGroupAndItsText) {
    auto* group = row->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    auto* fitter = row->GetGameObject()->AddComponent<ContentSizeFitter>();
    // The group reports what its children prefer, and the fitter applies that to the same object:
    // three items of 40 with no spacing set turn the row's height of 100 into 120.
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        MakeRect("Item", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10})
            ->GetGameObject()
            ->AddComponent<LayoutElement>()
            ->SetPreferredHeight(40);
    }
    canvas->Refresh();
    EXPECT_NEAR(row->GetRect().height, 120.0f, 0.01f);

    // A label sized to its text grows when the text wraps onto more lines.
    RectTransform* label =
        MakeRect("Label", canvas->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 10});
    auto* text = label->GetGameObject()->AddComponent<engine::Text>();
    text->SetFontSize(20);
    auto* labelFitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
    // Just the height is fitted. The width stays at 120, which is what makes the longer text wrap.
    labelFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("short");
    // Rebuilds this label at once, so its height can be read on the next line without refreshing
    // the canvas.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label);
    const float oneLine = label->GetRect().height;
    text->SetText("a much longer text that wraps onto several lines");
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label);
    // The label started 10 high, so a larger value shows that the fitter has resized it.
    EXPECT_GT(oneLine, 10.0f);
    // Two lines would come to roughly twice the height of one, so passing 2.5 takes at least
    // three.
    EXPECT_GT(label->GetRect().height, 2.5f * oneLine);
}

TEST_F(LayoutGroupTest, ReorderingChildrenLaysOutAgainButMovingOneDoesNot) {
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* first = Child(0, 50, 0);
    Child(0, 100, 0);
    ExpectSpans({{0, 50}, {50, 100}}, "in order");

    first->SetAsLastSibling();
    // The spans are still listed in creation order: the first entry is the moved child, now behind
    // the 100 wide one.
    ExpectSpans({{100, 50}, {0, 100}}, "the first child moved to the end");

    // A move (a tween's, say) is left alone until something changes sizes.
    first->SetAnchoredPosition(first->AnchoredPosition() + Vector2(0, 30));
    canvas->Refresh();
    // The refresh alone did not pull the child back: its bottom edge remains 30 above the row's.
    EXPECT_NEAR(first->WorldCorners()[0].y - row->WorldCorners()[0].y, 30.0f, 0.01f);
    // Changing the spacing is what calls for a new layout. That pass puts the moved child at 100 +
    // 10 = 110 and also resets its vertical position, undoing the move by 30.
    group->SetSpacing(10);
    ExpectSpans({{110, 50}, {0, 100}}, "laid out again");
    EXPECT_NEAR(first->WorldCorners()[0].y - row->WorldCorners()[0].y, 0.0f, 0.01f);
}

}  // namespace
