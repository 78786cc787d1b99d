/*
 * Checks that box and circle colliders answer point queries correctly under position, rotation,
 * scale and parent transforms, and that the list of active colliders holds the right ones in the
 * right order. The shape tests place an object, add a collider to it, ask OverlapPoint and, where
 * a table drives them, destroy the object before the next case. The list tests switch colliders
 * and objects on and off and read ActiveColliders, which is static, so what one step leaves behind
 * is seen by the next.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The defaults are no rotation and a scale of one, so a case given {} tests an object left in
// place, and other cases name just the parts they change.
struct Placement {
    Vector3 position;
    float rotationZ = 0.0f;
    Vector3 scale = Vector3::One();
};

struct ShapeCase {
    const char* name;
    Placement placement;
    // In world space, not relative to the placed object: the box moved to (5, -3) is asked about
    // (6.9, -3.1).
    Vector2 point;
    bool inside;
};

class Collider2DTest : public solvane::testing::EngineFixture {
protected:
    GameObject* Place(const Placement& placement) {
        GameObject* object = GameObject::Create("shape");
        object->GetTransform()->SetLocalPosition(placement.position);
        object->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, placement.rotationZ});
        object->GetTransform()->SetLocalScale(placement.scale);
        return object;
    }

    static bool Listed(const Collider2D* collider) {
        const auto& all = Collider2D::ActiveColliders();
        return std::find(all.begin(), all.end(), collider) != all.end();
    }
};

TEST_F(Collider2DTest, BoxFollowsPositionRotationScaleAndOffset) {
    // A box 2 wide and 0.5 high, moved 1 to the right of its object.
    const ShapeCase cases[] = {
        {"centre", {}, {1.0f, 0.0f}, true},
        {"edges count as inside", {}, {2.0f, 0.25f}, true},
        {"just past the right edge", {}, {2.01f, 0.0f}, false},
        {"the object's own origin is outside the offset box", {}, {-0.01f, 0.0f}, false},
        {"moved", {{5.0f, -3.0f, 0.0f}}, {6.9f, -3.1f}, true},
        {"depth does not matter", {{0.0f, 0.0f, 7.0f}}, {1.0f, 0.0f}, true},
        {"turned 90 degrees the box stands upright", {{}, 90.0f}, {0.0f, 1.9f}, true},
        {"turned 90 degrees it no longer reaches sideways", {{}, 90.0f}, {1.5f, 0.0f}, false},
        {"scaled twice as high", {{}, 0.0f, {1.0f, 2.0f, 1.0f}}, {1.0f, 0.45f}, true},
        {"scaled in x the offset grows too", {{}, 0.0f, {2.0f, 1.0f, 1.0f}}, {4.0f, 0.0f}, true},
        {"mirrored in x the box lies to the left",
         {{}, 0.0f, {-1.0f, 1.0f, 1.0f}},
         {-1.0f, 0.0f},
         true},
        {"mirrored in x nothing stays on the right",
         {{}, 0.0f, {-1.0f, 1.0f, 1.0f}},
         {1.0f, 0.0f},
         false},
        {"a zero scale holds nothing", {{}, 0.0f, {0.0f, 1.0f, 1.0f}}, {0.0f, 0.0f}, false},
        {"a zero depth scale still holds", {{}, 0.0f, {1.0f, 1.0f, 0.0f}}, {1.0f, 0.0f}, true},
    };
    // Unchanged, the box spans x 0..2 and y -0.25..0.25. Turned 90 degrees it spans x -0.25..0.25
    // and y 0..2, which takes in (0, 1.9) and leaves out (1.5, 0). A scale of 2 in x doubles width
    // and offset alike, giving x 0..4, so (4, 0) lies right on the edge; a scale of -1 gives x
    // -2..0.
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = Place(c.placement);
        auto* box = object->AddComponent<BoxCollider2D>(Vector2{2.0f, 0.5f}, Vector2{1.0f, 0.0f});
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.name;
        engine::Object::DestroyImmediate(object);
    }
}

// The parent's scale applies before its rotation: the child's local (1, 0) becomes (2, 0), then
// (0, 2) after the quarter turn. The default box, doubled by the same scale, spans x -1..1 and y
// 1..3.
TEST_F(Collider2DTest, BoxUnderAScaledParentUsesTheWorldTransform) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    parent->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto* box = child->AddComponent<BoxCollider2D>();

    // The child sits at (0, 2) in the world, a box 2 units on each side.
    EXPECT_TRUE(box->OverlapPoint({0.0f, 2.0f}));
    EXPECT_TRUE(box->OverlapPoint({0.9f, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({1.1f, 2.0f}));
    // This is the child's local position. A box that ignored its parent would hold it, so the
    // check catches a use of the local transform.
    EXPECT_FALSE(box->OverlapPoint({1.0f, 0.0f}));
}

TEST_F(Collider2DTest, CircleStaysACircleUnderAnyTransform) {
    // Radius 0.5, moved 1 to the right of its object.
    const ShapeCase cases[] = {
        {"on the rim", {}, {1.5f, 0.0f}, true},
        {"inside on the diagonal", {}, {1.35f, 0.35f}, true},
        {"outside on the diagonal", {}, {1.36f, 0.36f}, false},
        {"turned 90 degrees the offset points up", {{}, 90.0f}, {0.0f, 1.4f}, true},
        {"turned 90 degrees nothing is left on the right", {{}, 90.0f}, {1.0f, 0.0f}, false},
        {"an uneven scale takes the larger axis",
         {{}, 0.0f, {1.0f, 3.0f, 1.0f}},
         {2.4f, 0.0f},
         true},
        {"and reaches no further than that", {{}, 0.0f, {1.0f, 3.0f, 1.0f}}, {1.0f, 1.6f}, false},
        {"a scale of zero holds nothing", {{}, 0.0f, {0.0f, 0.0f, 1.0f}}, {0.0f, 0.0f}, false},
    };
    // The centre starts at (1, 0). The diagonal points lie about 0.495 and 0.509 from it, just
    // either side of the radius. Under scale (1, 3) the offset follows x and stays 1, while the
    // radius takes the larger factor and becomes 1.5: (2.4, 0) is 1.4 away and held, (1, 1.6) is
    // 1.6 away and not.
    for (const ShapeCase& c : cases) {
        GameObject* object = Place(c.placement);
        auto* circle = object->AddComponent<CircleCollider2D>(0.5f, Vector2{1.0f, 0.0f});
        EXPECT_EQ(circle->OverlapPoint(c.point), c.inside) << c.name;
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(Collider2DTest, EmptyShapesHoldNothingAndBadSizesAreRefused) {
    GameObject* object = GameObject::Create("shape");
    // Zero is a valid size and gives an empty shape. Even the shape's own centre is outside,
    // although edges and rims count as inside for shapes that have an area.
    auto* box = object->AddComponent<BoxCollider2D>(Vector2{0.0f, 1.0f});
    auto* circle = object->AddComponent<CircleCollider2D>(0.0f);
    EXPECT_FALSE(box->OverlapPoint({0.0f, 0.0f}));
    EXPECT_FALSE(circle->OverlapPoint({0.0f, 0.0f}));

    // NaN compares false with everything, so a bare "less than zero" test would let it through; it
    // needs a refusal of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(box->SetSize({-1.0f, 1.0f}), engine::ArgumentOutOfRangeException);
    // The width is valid here and only the height is not. The size read back below must still be
    // (0, 1), so the width may not be stored before both are checked.
    EXPECT_THROW(box->SetSize({1.0f, nan}), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(circle->SetRadius(-0.1f), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(circle->SetRadius(std::numeric_limits<float>::infinity()),
                 engine::ArgumentOutOfRangeException);
    // A refused value leaves the shape as it was.
    EXPECT_EQ(box->Size(), (Vector2{0.0f, 1.0f}));
    EXPECT_EQ(circle->Radius(), 0.0f);
}

TEST_F(Collider2DTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    auto* collider = child->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Listed(collider));

    collider->SetEnabled(false);
    EXPECT_FALSE(Listed(collider));
    // The collider is enabled while its parent is inactive, so enabling alone must not list it. It
    // joins when the parent comes back, without another call on the collider.
    parent->SetActive(false);
    collider->SetEnabled(true);
    EXPECT_FALSE(Listed(collider)) << "enabled but under an inactive parent";
    parent->SetActive(true);
    EXPECT_TRUE(Listed(collider));

    const auto joinedFirst = collider->ListedSerial();
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    EXPECT_GT(collider->ListedSerial(), joinedFirst) << "rejoining counts as joining later";

    // Destroying the parent takes the child and its collider along, and the collider must leave
    // the list with them.
    engine::Object::DestroyImmediate(parent);
    EXPECT_TRUE(Collider2D::ActiveColliders().empty());
}

// The list keeps the join order while colliders join, leave and go in any mix:
// compared with a plain list kept in join order.
TEST_F(Collider2DTest, TheListKeepsTheJoinOrderThroughAnyMixOfJoinsAndLeaves) {
    // A fixed seed gives the same mix of actions on each run, so a failing step can be reproduced.
    engine::Random::InitState(20261228);
    std::vector<GameObject*> objects;
    std::vector<Collider2D*> plain;
    auto listedNow = [&](Collider2D* collider) { return collider->IsActiveAndEnabled(); };
    // Changes the plain list only when the state really flips. Callers must read wasListed before
    // they act: enabling a collider on an inactive object changes nothing here, and one that
    // leaves and returns goes to the end.
    auto refreshPlain = [&](Collider2D* collider, bool wasListed) {
        const bool listed = listedNow(collider);
        if (listed && !wasListed)
            plain.push_back(collider);
        if (!listed && wasListed)
            std::erase(plain, collider);
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // 0 creates, 1 toggles the collider, 2 toggles the object and 3 destroys it. Below three
        // objects a step creates whatever was drawn, so the later branches have something to pick
        // from.
        const int action = objects.empty() ? 0 : engine::Random::Range(0, 4);
        if (action == 0 || objects.size() < 3) {
            GameObject* object = GameObject::Create("shape");
            objects.push_back(object);
            plain.push_back(object->AddComponent<BoxCollider2D>());
        } else {
            const auto at = static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(objects.size())));
            GameObject* object = objects[at];
            auto* collider = object->GetComponent<Collider2D>();
            const bool wasListed = listedNow(collider);
            if (action == 1) {
                collider->SetEnabled(!collider->Enabled());
                refreshPlain(collider, wasListed);
            } else if (action == 2) {
                object->SetActive(!object->ActiveSelf());
                refreshPlain(collider, wasListed);
            } else {
                // A no-op if the collider was not listed. It comes out before the destroy, after
                // which the pointer must not be used.
                std::erase(plain, collider);
                engine::Object::DestroyImmediate(object);
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        // Read only now and then, so leaves and joins pile up between reads.
        if (step % 5 == 4) {
            ASSERT_EQ(Collider2D::ActiveColliders(), plain);
        }
    }
}

}  // namespace
