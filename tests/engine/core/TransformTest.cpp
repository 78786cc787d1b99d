#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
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

// The world values a transform keeps (matrix, inverse, rotation, scale, and the
// shortcuts taken for transforms that only move) must equal what the parent
// chain gives computed afresh with the general matrix operations, for every mix
// of moved, turned and scaled levels, and again after a level changes.
TEST_F(TransformTest, KeptWorldValuesEqualTheChainComputedAfresh) {
    struct Pose {
        const char* name;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Pose poses[] = {
        {"moved", {1.5f, -2, 0.25f}, {0, 0, 0}, {1, 1, 1}},
        {"turned", {0, 3, 0}, {0, 0, 30}, {1, 1, 1}},
        {"scaled", {-1, 0, 2}, {0, 0, 0}, {2, 0.5f, 1}},
        {"all three", {4, 1, -1}, {10, 0, -60}, {0.75f, 3, 1}},
    };
    struct Fresh {
        engine::Matrix4x4 world;
        Quaternion rotation;
        Vector3 scale;
    };
    auto fresh = [](Transform* t, auto& self) -> Fresh {
        const engine::Matrix4x4 local =
            engine::Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
        if (!t->Parent())
            return {local, t->LocalRotation(), t->LocalScale()};
        const Fresh above = self(t->Parent(), self);
        return {above.world * local, above.rotation * t->LocalRotation(),
                Vector3::Scale(above.scale, t->LocalScale())};
    };
    // The world values are the general product's exactly; the inverse may be
    // composed from the parent's, so it agrees to rounding.
    auto expectKeptValues = [&](Transform* t) {
        const Fresh f = fresh(t, fresh);
        const Vector3 point{2, -3, 0.5f};
        EXPECT_EQ(t->LocalToWorldMatrix(), f.world);
        EXPECT_TRUE(engine::Matrix4x4::ApproximatelyEqual(t->WorldToLocalMatrix(),
                                                          f.world.Inverse(), 1e-4f));
        EXPECT_EQ(t->Position(), f.world.GetPosition());
        EXPECT_EQ(t->Rotation(), f.rotation);
        EXPECT_EQ(t->LossyScale(), f.scale);
        EXPECT_EQ(t->TransformPoint(point), f.world.MultiplyPoint3x4(point));
        EXPECT_TRUE(Near(t->InverseTransformPoint(point), f.world.Inverse().MultiplyPoint3x4(point),
                         1e-4f));
    };
    auto apply = [](Transform* t, const Pose& pose) {
        t->SetLocalPosition(pose.position);
        t->SetLocalEulerAngles(pose.euler);
        t->SetLocalScale(pose.scale);
    };
    for (const Pose& top : poses) {
        for (const Pose& middle : poses) {
            for (const Pose& low : poses) {
                SCOPED_TRACE(std::string(top.name) + " / " + middle.name + " / " + low.name);
                Transform* root = GameObject::Create("root")->GetTransform();
                Transform* mid = GameObject::Create("mid", root)->GetTransform();
                Transform* leaf = GameObject::Create("leaf", mid)->GetTransform();
                apply(root, top);
                apply(mid, middle);
                apply(leaf, low);
                for (Transform* t : {root, mid, leaf})
                    expectKeptValues(t);

                // Changes above the warmed caches: each level below follows.
                apply(mid, low);
                expectKeptValues(leaf);
                apply(root, middle);
                expectKeptValues(mid);
                expectKeptValues(leaf);
                const Vector3 target{-5, 7, 1};
                leaf->SetPosition(target);
                EXPECT_TRUE(Near(leaf->LocalPosition(),
                                 fresh(mid, fresh).world.Inverse().MultiplyPoint3x4(target),
                                 1e-4f));
                engine::Object::DestroyImmediate(root->GetGameObject());
            }
        }
    }
}

// Setting the value a transform holds is no change: neither it nor its children
// count a new version. A real change still reaches the children.
TEST_F(TransformTest, SettingTheValueHeldIsNoChange) {
    struct Case {
        const char* name;
        void (*set)(Transform* t, float value);
    };
    const Case cases[] = {
        {"local position",
         [](Transform* t, float v) {
             t->SetLocalPosition({v, 1, 0});
         }},
        {"local rotation",
         [](Transform* t, float v) {
             t->SetLocalRotation(Quaternion::Euler({0, 0, v}));
         }},
        {"local scale",
         [](Transform* t, float v) {
             t->SetLocalScale({v, v, 1});
         }},
        {"local position and rotation",
         [](Transform* t, float v) {
             t->SetLocalPositionAndRotation({v, 0, 0}, Quaternion::Euler({0, 0, v}));
         }},
        {"world position",
         [](Transform* t, float v) {
             t->SetPosition({v, 2, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* root = GameObject::Create("root")->GetTransform();
        Transform* parent = GameObject::Create("parent", root)->GetTransform();
        parent->SetLocalPosition({1, 1, 0});
        Transform* child = GameObject::Create("child", parent)->GetTransform();
        child->SetLocalPosition({0, 1, 0});
        c.set(parent, 3);
        const Vector3 before = child->Position();
        const auto parentVersion = parent->Version();
        const auto childVersion = child->Version();

        c.set(parent, 3);
        EXPECT_EQ(parent->Version(), parentVersion);
        EXPECT_EQ(child->Version(), childVersion);
        EXPECT_EQ(child->Position(), before);

        c.set(parent, 5);
        EXPECT_GT(parent->Version(), parentVersion);
        EXPECT_GT(child->Version(), childVersion);
        EXPECT_NE(child->Position(), before);
        engine::Object::DestroyImmediate(root->GetGameObject());
    }
}

// A transform whose world matrix has no inverse (a zero scale above it) maps
// points back unchanged, as the general inverse's fallback does, on every path:
// the object itself, a child that only moves, a turned child.
TEST_F(TransformTest, AWorldWithoutInverseMapsPointsBackUnchanged) {
    Transform* root = GameObject::Create("root")->GetTransform();
    root->SetLocalPosition({3, 1, 0});
    root->SetLocalScale({0, 1, 1});
    Transform* moved = GameObject::Create("moved", root)->GetTransform();
    moved->SetLocalPosition({2, 2, 0});
    Transform* turned = GameObject::Create("turned", root)->GetTransform();
    turned->SetLocalEulerAngles({0, 0, 45});
    Transform* farAway = GameObject::Create("far away")->GetTransform();
    farAway->SetLocalScale({2, 1, 1});
    Transform* beyond = GameObject::Create("beyond", farAway)->GetTransform();
    beyond->SetLocalPosition({3e38f, 0, 0});
    const Vector3 point{4, -1, 2};
    for (Transform* t : {root, moved, turned, beyond}) {
        SCOPED_TRACE(t->GetGameObject()->Name());
        EXPECT_EQ(t->WorldToLocalMatrix(), engine::Matrix4x4::Identity());
        EXPECT_EQ(t->InverseTransformPoint(point), point);
    }
}

// Children leave their parent's list without a search and the gaps close up
// before anyone reads the list: a seeded run of making, moving between
// parents, reordering and destroying children compares both parents' children
// and every child's index with plain lists kept beside them. The lists are
// read only every few steps, so leaves pile up between reads.
TEST_F(TransformTest, ChildrenKeepTheirOrderAndIndexThroughMovesAndDestroys) {
    GameObject* parents[2] = {GameObject::Create("left"), GameObject::Create("right")};
    std::vector<GameObject*> plain[2];
    std::vector<GameObject*> roots;
    engine::Random::InitState(20261228);
    int made = 0;
    auto pickFrom = [](std::vector<GameObject*>& list) {
        return list[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(list.size())))];
    };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int side = engine::Random::Range(0, 2);
        std::vector<GameObject*>& list = plain[side];
        Transform* parent = parents[side]->GetTransform();
        const int action = list.size() < 4 ? 0 : engine::Random::Range(0, 6);
        if (action == 0) {
            list.push_back(GameObject::Create("made " + std::to_string(made++), parent));
        } else if (action == 1 || action == 2) {
            // To the other parent, keeping or resetting the world pose.
            GameObject* moved = pickFrom(list);
            moved->GetTransform()->SetParent(parents[1 - side]->GetTransform(), action == 1);
            std::erase(list, moved);
            plain[1 - side].push_back(moved);
        } else if (action == 3) {
            GameObject* moved = pickFrom(list);
            const int index = engine::Random::Range(-1, static_cast<int>(list.size()) + 1);
            moved->GetTransform()->SetSiblingIndex(index);
            std::erase(list, moved);
            const std::size_t at = index < 0 || static_cast<std::size_t>(index) > list.size()
                                       ? list.size()
                                       : static_cast<std::size_t>(index);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), moved);
        } else if (action == 4) {
            // Out to the scene root and, when one is waiting there, one back in.
            GameObject* out = pickFrom(list);
            out->GetTransform()->SetParent(nullptr);
            std::erase(list, out);
            if (!roots.empty()) {
                GameObject* back = pickFrom(roots);
                back->GetTransform()->SetParent(parent);
                std::erase(roots, back);
                list.push_back(back);
            }
            roots.push_back(out);
        } else {
            GameObject* doomed = pickFrom(list);
            engine::Object::DestroyImmediate(doomed);
            std::erase(list, doomed);
        }
        if (step % 4 != 3)
            continue;
        for (int p = 0; p < 2; ++p) {
            ASSERT_EQ(parents[p]->ChildCount(), plain[p].size()) << p;
            for (std::size_t i = 0; i < plain[p].size(); ++i) {
                ASSERT_EQ(parents[p]->ChildAt(i), plain[p][i]) << p << " " << i;
                ASSERT_EQ(plain[p][i]->Parent(), parents[p]);
                ASSERT_EQ(plain[p][i]->GetTransform()->GetSiblingIndex(), static_cast<int>(i));
            }
        }
    }
    // Destroying a parent takes every child with it.
    engine::Ref<GameObject> child(plain[0].empty() ? nullptr : plain[0].front());
    ASSERT_TRUE(child);
    engine::Object::DestroyImmediate(parents[0]);
    EXPECT_FALSE(child);
}

}  // namespace

namespace {

// The world matrix built from scratch up the parent chain, caching nothing.
engine::Matrix4x4 WorldFromScratch(const Transform* t) {
    const engine::Matrix4x4 local =
        engine::Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    return t->Parent() ? WorldFromScratch(t->Parent()) * local : local;
}

Quaternion RotationFromScratch(const Transform* t) {
    return t->Parent() ? RotationFromScratch(t->Parent()) * t->LocalRotation() : t->LocalRotation();
}

}  // namespace

// Moves, turns, scalings and changes of parent at random nodes of a tree,
// with reads at random nodes in between (each read computes and keeps some
// derived values): every world value read agrees with one built from scratch,
// and each change raises the version of the changed node and of everything
// below it and of nothing else, whichever parts of the tree were marked or read
// before.
TEST_F(TransformTest, KeptWorldValuesAndVersionsFollowRandomChangesAndReads) {
    engine::Random::InitState(20261228);
    std::vector<Transform*> nodes{GameObject::Create("root")->GetTransform()};
    for (int i = 1; i < 14; ++i) {
        Transform* parent = nodes[static_cast<std::size_t>(engine::Random::Range(0, i))];
        nodes.push_back(GameObject::Create("node", parent)->GetTransform());
    }
    auto pick = [&](std::size_t from) {
        return nodes[static_cast<std::size_t>(
            engine::Random::Range(static_cast<int>(from), static_cast<int>(nodes.size())))];
    };
    auto value = [] { return engine::Random::Range(-3.0f, 3.0f); };
    auto versions = [&] {
        std::vector<unsigned long long> all;
        for (const Transform* t : nodes)
            all.push_back(t->Version());
        return all;
    };
    for (int step = 0; step < 800; ++step) {
        SCOPED_TRACE(step);
        Transform* t = pick(0);
        const std::vector<unsigned long long> before = versions();
        bool changed = true;
        switch (engine::Random::Range(0, 8)) {
            case 0:
            case 1:
                t->SetLocalPosition({value(), value(), value()});
                break;
            case 2:
                t->SetLocalRotation(Quaternion::Euler(0, 0, value() * 30));
                break;
            case 3:
                t->SetLocalScale({1 + value() / 4, 1 + value() / 4, 1});
                break;
            case 4: {
                // Under any node but itself and those below it; the root stays.
                t = pick(1);
                Transform* parent = pick(0);
                changed = parent != t->Parent() && parent != t && !parent->IsChildOf(t);
                if (changed)
                    t->SetParent(parent, engine::Random::Range(0, 2) == 0);
                break;
            }
            default: {
                changed = false;
                const engine::Matrix4x4 world = WorldFromScratch(t);
                switch (engine::Random::Range(0, 4)) {
                    case 0:
                        EXPECT_TRUE(Near(t->Position(), world.GetPosition(), 1e-3f));
                        break;
                    case 1:
                        EXPECT_TRUE(Near(t->TransformPoint({1, 2, 3}),
                                         world.MultiplyPoint3x4({1, 2, 3}), 1e-3f));
                        break;
                    case 2:
                        EXPECT_TRUE(
                            Near(t->InverseTransformPoint(world.MultiplyPoint3x4({1, 2, 3})),
                                 {1, 2, 3}, 1e-2f));
                        break;
                    default:
                        EXPECT_TRUE(Near(t->Rotation(), RotationFromScratch(t), 1e-3f));
                }
            }
        }
        const std::vector<unsigned long long> after = versions();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const bool below = changed && (nodes[i] == t || nodes[i]->IsChildOf(t));
            if (below)
                EXPECT_GT(after[i], before[i]) << "node " << i;
            else
                EXPECT_EQ(after[i], before[i]) << "node " << i;
        }
    }
    engine::Object::DestroyImmediate(nodes.front()->GetGameObject());
}
