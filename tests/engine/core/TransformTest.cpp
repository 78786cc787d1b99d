#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

using solvane::testing::Near;

class TransformTest : public solvane::testing::EngineFixture {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    Transform* board = GameObject::Create("board")->GetTransform();
    board->SetLocalPosition({10, 5, 0});
    board->SetLocalScale({2, 2, 1});
    board->SetLocalEulerAngles({0, 0, 90});
    Transform* cell = GameObject::Create("cell", board)->GetTransform();
    cell->SetLocalPosition({1, 0, -1});

    // Rotated a quarter turn, scaled by 2, then moved.
    EXPECT_TRUE(Near(cell->Position(), {10, 7, -1}));
    EXPECT_TRUE(Near(board->InverseTransformPoint(cell->Position()), {1, 0, -1}));

    cell->SetPosition({12, 5, 0});
    EXPECT_TRUE(Near(cell->LocalPosition(), {0, -1, 0}));

    // Moving the parent moves the child's world position (the cache is refreshed).
    board->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(cell->Position(), {2, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform* left = GameObject::Create("left")->GetTransform();
    Transform* right = GameObject::Create("right")->GetTransform();
    left->SetLocalPosition({-3, 0, 0});
    right->SetLocalPosition({4, 1, 0});
    right->SetLocalScale({0.5f, 0.5f, 1});
    Transform* item = GameObject::Create("item", left)->GetTransform();
    item->SetLocalPosition({1, 1, 0});

    item->SetParent(right, true);
    EXPECT_TRUE(Near(item->Position(), {-2, 1, 0}));
    EXPECT_TRUE(Near(item->LocalPosition(), {-12, 0, 0}));
    EXPECT_TRUE(Near(item->LossyScale(), {1, 1, 1}));
    EXPECT_EQ(right->ChildCount(), 1u);
    EXPECT_EQ(left->ChildCount(), 0u);

    item->SetParent(left, false);
    EXPECT_TRUE(Near(item->LocalPosition(), {-12, 0, 0}));
    EXPECT_TRUE(Near(item->Position(), {-15, 0, 0}));

    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_TRUE(Near(item->Position(), {-15, 0, 0}));
    item->SetParent(left);
    EXPECT_THROW(left->SetParent(item), engine::InvalidOperationException);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* item = GameObject::Create("item");
    item->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FALSE(item->ActiveInHierarchy());
    item->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(item->ActiveInHierarchy());
}

// The inverse a transform keeps for SetPosition and InverseTransformPoint must
// follow every change above it: each case warms the cache, changes something
// up the chain, and compares against an inverse computed afresh.
TEST_F(TransformTest, KeptInverseFollowsChangesAboveTheObject) {
    struct Case {
        const char* name;
        void (*change)(Transform* root, Transform* parent, Transform* other);
    };
    const Case cases[] = {
        {"parent moved",
         [](Transform*, Transform* parent, Transform*) {
             parent->SetLocalPosition({3, -2, 0});
         }},
        {"grandparent rotated",
         [](Transform* root, Transform*, Transform*) {
             root->SetLocalEulerAngles({0, 0, 30});
         }},
        {"grandparent scaled",
         [](Transform* root, Transform*, Transform*) {
             root->SetLocalScale({3, 0.5f, 1});
         }},
        {"parent moved under another",
         [](Transform*, Transform* parent, Transform* other) { parent->SetParent(other, false); }},
        {"parent moved to the root",
         [](Transform*, Transform* parent, Transform*) { parent->SetParent(nullptr, false); }},
        {"parent world pose set",
         [](Transform*, Transform* parent, Transform*) {
             parent->SetPosition({-7, 4, 0});
             parent->SetRotation(Quaternion::Euler({0, 0, -45}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* root = GameObject::Create("root")->GetTransform();
        root->SetLocalPosition({1, 2, 0});
        root->SetLocalScale({2, 2, 1});
        Transform* parent = GameObject::Create("parent", root)->GetTransform();
        parent->SetLocalPosition({0.5f, 0, 0});
        parent->SetLocalEulerAngles({0, 0, 90});
        Transform* other = GameObject::Create("other")->GetTransform();
        other->SetLocalPosition({-4, 0, 0});
        other->SetLocalScale({0.25f, 0.25f, 1});
        Transform* item = GameObject::Create("item", parent)->GetTransform();
        item->SetPosition({5, 5, 0});  // warms the parent's kept inverse

        c.change(root, parent, other);
        const Vector3 target{2, -3, 0};
        item->SetPosition(target);
        const Vector3 expected = parent->LocalToWorldMatrix().Inverse().MultiplyPoint3x4(target);
        EXPECT_TRUE(Near(item->LocalPosition(), expected));
        EXPECT_TRUE(Near(item->Position(), target));
        EXPECT_TRUE(Near(parent->InverseTransformPoint(item->Position()), item->LocalPosition()));
        for (Transform* made : {root, other})
            engine::Object::DestroyImmediate(made->GetGameObject());
    }
}

}  // namespace
