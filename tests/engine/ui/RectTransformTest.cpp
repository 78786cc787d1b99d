#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using solvane::testing::MakeRect;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A 200 x 100 parent rectangle at the world origin with its pivot at its
// bottom-left corner, so parent-local points are easy to read: the parent
// spans x 0..200 and y 0..100.
class RectTransformTest : public solvane::testing::UiFixture {
protected:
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
        RectTransform* rect =
            MakeRect(c.what, parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchored, c.pivot);
        ExpectNear(rect->GetRect().Size(), c.size, c.what);
        ExpectNear(rect->LocalPosition().XY(), c.localPos, c.what);
        ExpectNear(rect->AnchoredPosition(), c.anchored, c.what);
    }
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSizeDownTheTree) {
    RectTransform* panel = MakeRect("Panel", parent, {0, 0}, {1, 1}, {-20, -20});
    RectTransform* corner = MakeRect("Corner", panel, {1, 1}, {1, 1}, {10, 10}, {-5, -5});

    parent->SetSizeDelta({400.0f, 300.0f});

    ExpectNear(panel->GetRect().Size(), {380, 280}, "panel");
    ExpectNear(panel->LocalPosition().XY(), {200, 150}, "panel centre");
    // The corner keeps hugging the panel's top-right corner.
    const auto corners = corner->WorldCorners();
    ExpectNear(corners[2], {390.0f, 290.0f, 0.0f}, "corner's top-right");
}

TEST_F(RectTransformTest, WorldCornersComeBottomLeftTopLeftTopRightBottomRight) {
    parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform* rect = MakeRect("Box", parent, {0, 0}, {0, 0}, {10, 20}, {5, 10});
    const auto corners = rect->WorldCorners();
    ExpectNear(corners[0], {0, 0, 0}, "bottom-left");
    ExpectNear(corners[1], {0, 40, 0}, "top-left");
    ExpectNear(corners[2], {20, 40, 0}, "top-right");
    ExpectNear(corners[3], {20, 0, 0}, "bottom-right");
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsRewriteSizeAndPosition) {
    RectTransform* rect = MakeRect("Box", parent, {0, 0}, {1, 1}, Vector2::Zero());
    rect->SetOffsetMin({10.0f, 5.0f});
    rect->SetOffsetMax({-30.0f, -15.0f});
    ExpectNear(rect->GetRect().Size(), {160, 80}, "size from offsets");
    ExpectNear(rect->OffsetMin(), {10, 5}, "offset min read back");
    ExpectNear(rect->OffsetMax(), {-30, -15}, "offset max read back");
    const auto corners = rect->WorldCorners();
    ExpectNear(corners[0], {10, 5, 0}, "bottom-left at the offset");

    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20.0f, 30.0f);
    const auto placed = rect->WorldCorners();
    EXPECT_NEAR(placed[1].y, 80.0f, 1e-3f) << "20 below the parent's top";
    EXPECT_NEAR(placed[0].y, 50.0f, 1e-3f) << "30 high";

    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50.0f);
    EXPECT_NEAR(rect->GetRect().width, 50.0f, 1e-3f);
}

TEST_F(RectTransformTest, SettingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* rect = MakeRect("Box", parent, {1, 0}, {1, 0}, {10, 10});
    rect->SetLocalPosition({150.0f, 30.0f, 2.0f});
    ExpectNear(rect->AnchoredPosition(), {-50, 30}, "from the bottom-right anchor");
    ExpectNear(rect->AnchoredPosition3D(), {-50, 30, 2}, "with the local z");

    // And the anchored position is what stays when the parent grows.
    parent->SetSizeDelta({300.0f, 100.0f});
    ExpectNear(rect->LocalPosition().XY(), {250, 30}, "still 50 left of the right edge");
}

TEST_F(RectTransformTest, MovingUnderAnotherParentKeepsWorldOrAnchoredPosition) {
    RectTransform* other = MakeRect("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100},
                                    Vector2::Zero(), {0.5f, 0.5f});
    other->SetLocalPosition({1000.0f, 0.0f, 0.0f});

    RectTransform* kept = MakeRect("KeepsWorld", parent, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    kept->SetParent(other, true);
    ExpectNear(kept->Position(), {20, 20, 0}, "world position kept");
    // From the new parent's bottom-left corner (-50, -50) to (-980, 20).
    ExpectNear(kept->AnchoredPosition(), {-930, 70}, "anchored position follows it");

    RectTransform* anchored = MakeRect("KeepsAnchors", parent, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    anchored->SetParent(other, false);
    ExpectNear(anchored->AnchoredPosition(), {20, 20}, "anchored position kept");
    ExpectNear(anchored->Position(), {970, -30, 0}, "20 in from the new parent's corner");
}

TEST_F(RectTransformTest, AnObjectMadeUnderItsParentIsPlacedByItsAnchors) {
    // Made under the parent without any setter called: the first read finds
    // the parent and puts the pivot on the anchors' reference point.
    GameObject* object = GameObject::CreateWith<RectTransform>("Fresh", parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    ExpectNear(rect->WorldCorners()[0], {50, 0, 0}, "a 100 x 100 box centred on the parent");
}

}  // namespace
