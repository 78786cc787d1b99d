/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into a
 * rectangle, and the way back when a size, offset or position is set directly. Tests hang
 * rectangles under one parent whose bottom-left corner is the world origin, so expected values can
 * be worked out from its 200 x 100 size. Results are read straight after the setters, with no
 * canvas and no layout pass in between. Several tests then resize or replace the parent to see
 * which values stay fixed and which follow.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/Near.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using solvane::testing::MakeRect;

using solvane::testing::Near;

// A 200 x 100 parent rectangle at the world origin with its pivot at its
// bottom-left corner, so parent-local points are easy to read: the parent
// spans x 0..200 and y 0..100.
class RectTransformTest : public solvane::testing::UiFixture {
protected:
    // There is no parent above this rectangle, so its zero anchored position puts its pivot, and
    // with it its bottom-left corner, at the world origin.
    void SetUp() override {
        UiFixture::SetUp();
        parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 100.0f},
                          Vector2::Zero(), {0.0f, 0.0f});
    }

    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, sizeDelta, anchored, pivot;
        Vector2 size;      // the rectangle's size
        Vector2 localPos;  // where its pivot lands in the parent
    };
    // The size is the parent's size times the anchor span, plus the size delta: with margins, 200
    // * 1 - 20 = 180 and 100 * 1 - 10 = 90. The pivot lands at the point the pivot fraction picks
    // between the two anchors, plus the anchored position: in the last case x is 0 + 0 * 200 + 10
    // = 10 and y is 0.5 * 100 = 50. Local positions count from the parent's pivot, which is its
    // bottom-left corner here.
    const Case cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {0.5f, 0.5f},
         {40, 20},
         {100, 50}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {40, 20},
         {-5, -5},
         {1, 1},
         {40, 20},
         {195, 95}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {-20, -10},
         {0, 0},
         {0.5f, 0.5f},
         {180, 90},
         {100, 50}},
        {"stretched across the bottom",
         {0, 0},
         {1, 0},
         {0, 30},
         {0, 15},
         {0.5f, 0.5f},
         {200, 30},
         {100, 15}},
        {"stretched, pivot at the left",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 0},
         {0, 0.5f},
         {200, 100},
         {10, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rect =
            MakeRect(c.what, parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchored, c.pivot);
        EXPECT_TRUE(Near(rect->GetRect().Size(), c.size, 1e-3f)) << c.what;
        EXPECT_TRUE(Near(rect->LocalPosition().XY(), c.localPos, 1e-3f)) << c.what;
        // Reading the anchored position back must give the value that was set, whatever the
        // anchors and pivot are.
        EXPECT_TRUE(Near(rect->AnchoredPosition(), c.anchored, 1e-3f)) << c.what;
    }
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSizeDownTheTree) {
    RectTransform* panel = MakeRect("Panel", parent, {0, 0}, {1, 1}, {-20, -20});
    // The pivot is at the centre of a 10 x 10 box, so moving it by (-5, -5) from the panel's
    // top-right corner makes the two top-right corners coincide.
    RectTransform* corner = MakeRect("Corner", panel, {1, 1}, {1, 1}, {10, 10}, {-5, -5});

    // Just the outermost rectangle is changed; the panel and its corner have to follow without
    // being touched. The panel becomes 400 - 20 = 380 by 300 - 20 = 280, centred on (200, 150), so
    // its top-right corner is at (390, 290).
    parent->SetSizeDelta({400.0f, 300.0f});

    EXPECT_TRUE(Near(panel->GetRect().Size(), {380, 280}, 1e-3f)) << "panel";
    EXPECT_TRUE(Near(panel->LocalPosition().XY(), {200, 150}, 1e-3f)) << "panel centre";
    // The corner keeps hugging the panel's top-right corner.
    const auto corners = corner->WorldCorners();
    EXPECT_TRUE(Near(corners[2], {390.0f, 290.0f, 0.0f}, 1e-3f)) << "corner's top-right";
}

TEST_F(RectTransformTest, WorldCornersComeBottomLeftTopLeftTopRightBottomRight) {
    parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    // Centred on (5, 10) with a size of 10 x 20, the box has its bottom-left corner on the
    // parent's origin. The scale of 2 leaves that corner in place and takes the opposite one from
    // (10, 20) to (20, 40).
    RectTransform* rect = MakeRect("Box", parent, {0, 0}, {0, 0}, {10, 20}, {5, 10});
    const auto corners = rect->WorldCorners();
    EXPECT_TRUE(Near(corners[0], {0, 0, 0}, 1e-3f)) << "bottom-left";
    EXPECT_TRUE(Near(corners[1], {0, 40, 0}, 1e-3f)) << "top-left";
    EXPECT_TRUE(Near(corners[2], {20, 40, 0}, 1e-3f)) << "top-right";
    EXPECT_TRUE(Near(corners[3], {20, 0, 0}, 1e-3f)) << "bottom-right";
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsRewriteSizeAndPosition) {
    RectTransform* rect = MakeRect("Box", parent, {0, 0}, {1, 1}, Vector2::Zero());
    rect->SetOffsetMin({10.0f, 5.0f});
    // Offsets run from an anchor to the matching corner, so the minimum is positive and the
    // maximum negative when the rectangle lies inside its anchors. The width is 200 - 10 - 30 =
    // 160 and the height 100 - 5 - 15 = 80.
    rect->SetOffsetMax({-30.0f, -15.0f});
    EXPECT_TRUE(Near(rect->GetRect().Size(), {160, 80}, 1e-3f)) << "size from offsets";
    EXPECT_TRUE(Near(rect->OffsetMin(), {10, 5}, 1e-3f)) << "offset min read back";
    EXPECT_TRUE(Near(rect->OffsetMax(), {-30, -15}, 1e-3f)) << "offset max read back";
    const auto corners = rect->WorldCorners();
    EXPECT_TRUE(Near(corners[0], {10, 5, 0}, 1e-3f)) << "bottom-left at the offset";

    // The inset is measured inwards from the named edge and the size onwards from there: the top
    // is at 100 - 20 = 80 and the bottom at 80 - 30 = 50.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20.0f, 30.0f);
    const auto placed = rect->WorldCorners();
    EXPECT_NEAR(placed[1].y, 80.0f, 1e-3f) << "20 below the parent's top";
    EXPECT_NEAR(placed[0].y, 50.0f, 1e-3f) << "30 high";

    // The 50 is the final width, not an amount added to what the anchors span.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50.0f);
    EXPECT_NEAR(rect->GetRect().width, 50.0f, 1e-3f);
}

TEST_F(RectTransformTest, SettingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* rect = MakeRect("Box", parent, {1, 0}, {1, 0}, {10, 10});
    // The anchors sit on the parent's bottom-right corner at (200, 0), so local x = 150 reads back
    // as 150 - 200 = -50. The z value takes no part in anchoring and passes through unchanged.
    rect->SetLocalPosition({150.0f, 30.0f, 2.0f});
    EXPECT_TRUE(Near(rect->AnchoredPosition(), {-50, 30}, 1e-3f)) << "from the bottom-right anchor";
    EXPECT_TRUE(Near(rect->AnchoredPosition3D(), {-50, 30, 2}, 1e-3f)) << "with the local z";

    // And the anchored position is what stays when the parent grows.
    parent->SetSizeDelta({300.0f, 100.0f});
    // The anchor has moved with the right edge to x = 300, and 300 - 50 gives 250.
    EXPECT_TRUE(Near(rect->LocalPosition().XY(), {250, 30}, 1e-3f))
        << "still 50 left of the right edge";
}

TEST_F(RectTransformTest, MovingUnderAnotherParentKeepsWorldOrAnchoredPosition) {
    RectTransform* other = MakeRect("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100},
                                    Vector2::Zero(), {0.5f, 0.5f});
    // With a centred pivot and a size of 100 x 100, the new parent spans x 950 to 1050 and y -50
    // to 50 in the world.
    other->SetLocalPosition({1000.0f, 0.0f, 0.0f});

    RectTransform* kept = MakeRect("KeepsWorld", parent, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    // With true the world position wins and the anchored position is worked out again; with false,
    // further down, it is the other way round.
    kept->SetParent(other, true);
    EXPECT_TRUE(Near(kept->Position(), {20, 20, 0}, 1e-3f)) << "world position kept";
    // From the new parent's bottom-left corner (-50, -50) to (-980, 20).
    EXPECT_TRUE(Near(kept->AnchoredPosition(), {-930, 70}, 1e-3f))
        << "anchored position follows it";

    RectTransform* anchored = MakeRect("KeepsAnchors", parent, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    anchored->SetParent(other, false);
    EXPECT_TRUE(Near(anchored->AnchoredPosition(), {20, 20}, 1e-3f)) << "anchored position kept";
    // The new parent's bottom-left corner is at (950, -50) in the world, and adding (20, 20) gives
    // (970, -30).
    EXPECT_TRUE(Near(anchored->Position(), {970, -30, 0}, 1e-3f))
        << "20 in from the new parent's corner";
}

TEST_F(RectTransformTest, AnObjectMadeUnderItsParentIsPlacedByItsAnchors) {
    // Made under the parent without any setter called: the first read finds
    // the parent and puts the pivot on the anchors' reference point.
    GameObject* object = GameObject::CreateWith<RectTransform>("Fresh", parent);
    // The unchecked cast is valid because the object was created with a RectTransform as its
    // transform.
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    // The box's centre falls on the parent's centre at (100, 50), so its bottom-left corner is
    // half of 100 back on both axes, at (50, 0).
    EXPECT_TRUE(Near(rect->WorldCorners()[0], {50, 0, 0}, 1e-3f))
        << "a 100 x 100 box centred on the parent";
}

}  // namespace
