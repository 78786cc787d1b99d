/*
 * Checks the transform helpers in three groups: hierarchy walks and child handling, conversions
 * between local and world space, and the anchoring and overlap arithmetic of UI rectangles. Each
 * test builds its own objects through Make or Rect, calls the static helpers and compares the
 * outcome with numbers that can be worked out by hand. Near allows for float rounding where
 * rotations, scales or anchor fractions enter. The refusals are tested as well, including what
 * state a failed call leaves behind.
 */
#include "foundation/extensions/TransformExtensions.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/Near.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using KeloUtilities::TransformExtensions;
using Anchor = TransformExtensions::RectTransformScreenAnchor;
using CheckType = TransformExtensions::RectTransformVisibilityCheckType;

namespace {

using solvane::testing::ExpectThrows;

class TransformExtensionsTest : public solvane::testing::EngineFixture {
protected:
    GameObject* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }
    // A root UI rectangle: with no parent rectangle its world corners are its centre
    // plus or minus half its size, in the pixels an overlay canvas speaks.
    RectTransform* Rect(const char* name, Vector2 center, Vector2 size,
                        Transform* parent = nullptr) {
        // GetTransform is declared with the base type, so the cast recovers the rectangle that
        // CreateWith put on the object.
        auto* rect = dynamic_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>(name, parent)->GetTransform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return rect;
    }
};

using solvane::testing::Near;

TEST_F(TransformExtensionsTest, FlattenHierarchyListsDepthFirstPreOrder) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root->GetTransform());
    GameObject* a1 = Make("a1", a->GetTransform());
    GameObject* b = Make("b", root->GetTransform());
    // a1 stands before b: a whole branch is listed before the next sibling starts.
    const std::vector<Transform*> expected{root->GetTransform(), a->GetTransform(),
                                           a1->GetTransform(), b->GetTransform()};
    EXPECT_EQ(TransformExtensions::FlattenHierarchy(root->GetTransform()), expected);
    // The starting transform is part of the result, so a leaf yields itself and not an empty list.
    EXPECT_EQ(TransformExtensions::FlattenHierarchy(a1->GetTransform()),
              std::vector<Transform*>{a1->GetTransform()});
    EXPECT_EQ(TransformExtensions::GetImmediateChildren(root->GetTransform()),
              (std::vector<Transform*>{a->GetTransform(), b->GetTransform()}));
    a->SetActive(false);
    EXPECT_EQ(TransformExtensions::GetActiveChildren(root->GetTransform()),
              std::vector<GameObject*>{b});
    // A null start is refused by an exception rather than treated as an empty hierarchy.
    EXPECT_THROW(TransformExtensions::FlattenHierarchy(nullptr), engine::NullReferenceException);
}

TEST_F(TransformExtensionsTest, PositionSettersReplaceOneCoordinateInTheChosenSpace) {
    GameObject* parent = Make("parent");
    parent->GetTransform()->SetPosition({10.0f, 20.0f, 30.0f});
    Transform* child = Make("child", parent->GetTransform())->GetTransform();
    child->SetLocalPosition({1.0f, 2.0f, 3.0f});

    // With no space given, the setter works on the local position, so the parent's offset of 10
    // plays no part and y and z stay.
    TransformExtensions::SetXPos(child, 5.0f);
    EXPECT_TRUE(Near(child->LocalPosition(), {5.0f, 2.0f, 3.0f}));
    // The child now stands at (10+5, 20+2, 30+3) = (15, 22, 33) in the world; the setter replaces
    // the 22 and must keep the other two world coordinates.
    TransformExtensions::SetYPos(child, 100.0f, TransformExtensions::Space::World);
    EXPECT_TRUE(Near(child->Position(), {15.0f, 100.0f, 33.0f}));
    TransformExtensions::SetZScale(child, 4.0f);
    EXPECT_TRUE(Near(child->LocalScale(), {1.0f, 1.0f, 4.0f}));
}

TEST_F(TransformExtensionsTest, WorldToLocalTellsPointsFromDirections) {
    Transform* t = Make("t")->GetTransform();
    t->SetPosition({10.0f, 0.0f, 0.0f});
    t->SetLocalScale({2.0f, 2.0f, 2.0f});
    // A point loses the translation before the scale is divided out: (14 - 10) / 2 = 2.
    EXPECT_TRUE(
        Near(TransformExtensions::WorldToLocalPosition(t, {14.0f, 0.0f, 0.0f}), {2.0f, 0, 0}));
    // With false the vector is a direction, so the position is ignored and just the scale applies:
    // 4 / 2 = 2. Treated as a point it would give (4 - 10) / 2 = -3.
    EXPECT_TRUE(Near(TransformExtensions::WorldToLocalPosition(t, {4.0f, 0.0f, 0.0f}, false),
                     {2.0f, 0, 0}));
    // The way back scales first and then translates: 1 * 2 + 10 = 12.
    EXPECT_TRUE(
        Near(TransformExtensions::LocalToWorldPosition(t, {1.0f, 0.0f, 0.0f}), {12.0f, 0, 0}));
}

TEST_F(TransformExtensionsTest, DestroyChildrenRemovesEveryChildInBothModes) {
    for (bool immediate : {true, false}) {
        GameObject* root = Make("root");
        // Three children expose a forward loop by index over a shrinking list: after a is removed,
        // index 1 is c, and b would be left behind.
        for (const char* name : {"a", "b", "c"})
            Make(name, root->GetTransform());
        TransformExtensions::DestroyChildren(root->GetTransform(), immediate);
        // Destruction that isn't immediate is deferred, so the children are counted after the
        // engine has moved on a step.
        if (!immediate)
            Step();
        EXPECT_EQ(root->ChildCount(), 0u) << "immediate " << immediate;
    }
}

TEST_F(TransformExtensionsTest, BoundsEncloseTheRotatedAndScaledLocalBox) {
    Transform* t = Make("t")->GetTransform();
    t->SetPosition({5.0f, 0.0f, 0.0f});
    t->SetEulerAngles({0.0f, 0.0f, 90.0f});
    t->SetLocalScale({2.0f, 2.0f, 2.0f});
    engine::Bounds local;
    local.center = {1.0f, 0.0f, 0.0f};
    local.extents = {1.0f, 2.0f, 3.0f};
    const engine::Bounds world = TransformExtensions::TransformBoundsFromLocalToWorld(t, local);
    // The centre is scaled to (2, 0, 0), turned a quarter about z to (0, 2, 0), then moved by 5 in
    // x.
    EXPECT_TRUE(Near(world.center, {5.0f, 2.0f, 0.0f}));
    // Scaling gives (2, 4, 6), and the quarter turn swaps x and y. Extents are half sizes and must
    // stay positive, so the signs of the rotation must not carry over.
    EXPECT_TRUE(Near(world.extents, {4.0f, 2.0f, 6.0f}));
}

TEST_F(TransformExtensionsTest, FillParentCoversTheParentAndAnchorToSelfKeepsThePlace) {
    RectTransform* parent = Rect("parent", {0, 0}, {400.0f, 200.0f});
    RectTransform* child = Rect("child", {30.0f, 10.0f}, {100.0f, 50.0f}, parent);
    const auto cornersBefore = child->WorldCorners();
    // The child spans x -20..80 inside the parent's -200..200, so its anchors land at 180/400 =
    // 0.45 and 280/400 = 0.7. With the anchors on the corners, both offsets become zero and the
    // rectangle stays where it was.
    TransformExtensions::AnchorToSelf(child, parent, {0.5f, 0.5f});
    EXPECT_EQ(child->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(child->OffsetMax(), Vector2(0, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(child->WorldCorners()[i], cornersBefore[i]));
    // Anchored to its own corners, it now grows with the parent.
    parent->SetSizeDelta({800.0f, 200.0f});
    // The anchors are 0.7 - 0.45 = 0.25 of the width apart, and a quarter of 800 is 200; the
    // fractions are rounded floats, hence the tolerance.
    EXPECT_NEAR(child->Size().x, 200.0f, 1e-3f);

    TransformExtensions::FillParent(child);
    EXPECT_EQ(child->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(child->AnchorMax(), Vector2(1, 1));
    // The parent was widened above, so filling it means 800 by 200 and not its first size.
    EXPECT_EQ(child->Size(), Vector2(800.0f, 200.0f));
}

TEST_F(TransformExtensionsTest, FillParentEdgePinsToTheEdgeAndNeedsARectangleParent) {
    RectTransform* parent = Rect("parent", {0, 0}, {400.0f, 300.0f});
    RectTransform* child = Rect("child", {30.0f, 10.0f}, {100.0f, 50.0f}, parent);
    TransformExtensions::FillParentEdge(child, Anchor::Right);
    // Both anchors share x = 1, which pins the child to the right edge, while y runs from 0 to 1
    // so that the child follows the parent's full height.
    EXPECT_EQ(child->AnchorMin(), Vector2(1, 0));
    EXPECT_EQ(child->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(child->AnchoredPosition(), Vector2(0, 0));
    EXPECT_NEAR(child->Size().y, 300.0f, 1e-3f);

    // A plain object has a parent transform but no rectangle, so there is no height to take.
    GameObject* plain = Make("plain");
    RectTransform* orphan = Rect("orphan", {5.0f, 5.0f}, {10.0f, 10.0f}, plain->GetTransform());
    EXPECT_THROW(TransformExtensions::FillParentEdge(orphan, Anchor::Left),
                 engine::NullReferenceException);
    // The anchors and position were set before the parent's height was wanted.
    EXPECT_EQ(orphan->AnchorMax(), Vector2(0, 1));
    EXPECT_EQ(orphan->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(TransformExtensionsTest, OverlapsRectCountsTouchingEdgesAndSpans) {
    // Element spans x 100..200 and y 100..200 on screen.
    RectTransform* element = Rect("element", {150.0f, 150.0f}, {100.0f, 100.0f});
    struct Case {
        const char* what;
        Vector2 center;
        Vector2 size;
        CheckType check;
        bool overlaps;
    };
    // Intervals are closed. A centre of 250 and width of 100 give 200..300, which meets the
    // element at x = 200 and counts; 250.5 starts at 200.5 and misses. The spanning row covers
    // -50..350, so neither of its edges lies inside the element and a check of edges alone would
    // fail it. Vertically, 40 gives -10..90, below 100, and 50 gives 0..100, which touches.
    // AllInclusive needs both axes: the far-above row fits in x but lies at y 495..505.
    const Case cases[] = {
        {"left edge on the right edge",
         {250.0f, 150.0f},
         {100.0f, 10.0f},
         CheckType::Horizontal,
         true},
        {"spans the element", {150.0f, 150.0f}, {400.0f, 10.0f}, CheckType::Horizontal, true},
        {"just right of it", {250.5f, 150.0f}, {100.0f, 10.0f}, CheckType::Horizontal, false},
        {"below it", {150.0f, 40.0f}, {10.0f, 100.0f}, CheckType::Vertical, false},
        {"top edge on the bottom edge",
         {150.0f, 50.0f},
         {10.0f, 100.0f},
         CheckType::Vertical,
         true},
        {"across but far above", {150.0f, 500.0f}, {10.0f, 10.0f}, CheckType::AllInclusive, false},
        {"inside", {150.0f, 150.0f}, {10.0f, 10.0f}, CheckType::AllInclusive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rect = Rect("rect", c.center, c.size);
        EXPECT_EQ(TransformExtensions::OverlapsRect(element, rect, nullptr, c.check), c.overlaps)
            << c.what;
    }
    // A check type outside the enumerators must raise an error that names the parameter, instead
    // of falling through to some overlap result. ExpectThrows hands back the exception so its
    // ParamName can be read as well.
    if (const auto e = ExpectThrows<engine::ArgumentOutOfRangeException>(
            [&] {
                TransformExtensions::OverlapsRect(element, element, nullptr,
                                                  static_cast<CheckType>(7));
            },
            "checkType")) {
        EXPECT_EQ(e->ParamName(), "checkType");
    }
}

TEST_F(TransformExtensionsTest, AnchoredPositionToWorldPositionTakesEdgeMidpoints) {
    // The rectangle spans x 100..200 and y 120..180. Each side anchor gives the middle of that
    // edge, so one coordinate moves by half the size and the other stays at 150.
    RectTransform* rect = Rect("rect", {150.0f, 150.0f}, {100.0f, 60.0f});
    EXPECT_EQ(TransformExtensions::AnchoredPoisitionToWorldPosition(rect, Anchor::Center),
              Vector2(150.0f, 150.0f));
    EXPECT_EQ(TransformExtensions::AnchoredPoisitionToWorldPosition(rect, Anchor::Left),
              Vector2(100.0f, 150.0f));
    EXPECT_EQ(TransformExtensions::AnchoredPoisitionToWorldPosition(rect, Anchor::Right),
              Vector2(200.0f, 150.0f));
    EXPECT_EQ(TransformExtensions::AnchoredPoisitionToWorldPosition(rect, Anchor::Top),
              Vector2(150.0f, 180.0f));
    EXPECT_EQ(TransformExtensions::AnchoredPoisitionToWorldPosition(rect, Anchor::Bottom),
              Vector2(150.0f, 120.0f));
    if (const auto e = ExpectThrows<engine::ArgumentOutOfRangeException>(
            [&] {
                TransformExtensions::AnchoredPoisitionToWorldPosition(rect, static_cast<Anchor>(9));
            },
            "forAnchor")) {
        EXPECT_EQ(e->ParamName(), "forAnchor");
    }
}

TEST_F(TransformExtensionsTest, LocalPointInRectangleAddsHalfTheParentTowardsTheEdge) {
    auto* canvasObject = GameObject::CreateWith<RectTransform>("canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // The parent spans 0..400 x 0..200 with its origin at its centre (200, 100).
    RectTransform* parent = Rect("parent", {200.0f, 100.0f}, {400.0f, 200.0f});
    RectTransform* element = Rect("element", {250.0f, 120.0f}, {20.0f, 40.0f});
    // Center adds no offset: the element's centre less the parent's origin is (250 - 200, 120 -
    // 100).
    EXPECT_EQ(TransformExtensions::GetLocalPointInRectangle(element, parent, canvas),
              Vector2(50.0f, 20.0f));
    // Left: the bottom-left corner (240, 100), offset by minus half the width.
    EXPECT_EQ(TransformExtensions::GetLocalPointInRectangle(element, parent, canvas, Anchor::Left),
              Vector2(40.0f - 200.0f, 0.0f));
    // Top: the top-right corner (260, 140), offset by minus half the height.
    EXPECT_EQ(TransformExtensions::GetLocalPointInRectangle(element, parent, canvas, Anchor::Top),
              Vector2(60.0f, 40.0f - 100.0f));
}

class Marker : public engine::Behaviour {};

TEST_F(TransformExtensionsTest, InstantiateChildBuildsTheTemplateUnderTheTransform) {
    // Registration goes through a static call and not through the fixture, so the test takes its
    // entry out again at the end.
    engine::Resources::RegisterTemplate("Prefabs/Test/Marked",
                                        [](GameObject& root) { root.AddComponent<Marker>(); });
    Transform* holder = Make("holder")->GetTransform();
    holder->SetPosition({3.0f, 4.0f, 0.0f});

    Marker* copy =
        TransformExtensions::InstantiateChild<Marker>(holder, "Prefabs/Test/Marked", true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), holder);
    // With no name given, the copy is called after the last segment of the template path.
    EXPECT_EQ(copy->Name(), "Marked");
    // The holder was moved off the origin so that a copy built in its place can be told from one
    // left at the world origin.
    EXPECT_TRUE(Near(copy->GetTransform()->Position(), {3.0f, 4.0f, 0.0f}));

    Marker* placed = TransformExtensions::InstantiateChild<Marker>(
        holder, "Prefabs/Test/Marked", {1.0f, 1.0f, 0.0f}, engine::Quaternion::Identity(), "named");
    EXPECT_EQ(placed->Name(), "named");
    // A given position is local to the holder; in the world this copy stands at (4, 5, 0).
    EXPECT_TRUE(Near(placed->GetTransform()->LocalPosition(), {1.0f, 1.0f, 0.0f}));

    EXPECT_THROW(TransformExtensions::InstantiateChild<Marker>(holder, "Prefabs/Test/Missing"),
                 engine::ArgumentException);
    // The path is known here, but the template has no Canvas on it, so the failure has a different
    // type from that of an unknown path.
    EXPECT_THROW(
        TransformExtensions::InstantiateChild<engine::Canvas>(holder, "Prefabs/Test/Marked"),
        engine::InvalidOperationException);
    // Just the two successful copies remain: a call that throws must not leave a half-made child
    // under the holder.
    EXPECT_EQ(holder->ChildCount(), 2u);
    engine::Resources::UnregisterTemplate("Prefabs/Test/Marked");
}

}  // namespace
