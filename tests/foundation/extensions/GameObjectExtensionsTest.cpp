/*
 * Exercises toggling, layers and component look-ups on small object trees, then the creation
 * helper, the choice of renderer and the picking of gradient keys. The tree tests build from the
 * top down, because each child is created with its parent's transform, and compare the pointers a
 * look-up returns with those AddComponent gave. Marked and Plain differ just in the IMarked base,
 * which separates look-ups by interface from the order of components. The colour test works on
 * plain values and runs without the engine fixture.
 */
#include "foundation/extensions/GameObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/extensions/ColorExtensions.h"
#include "foundation/extensions/GameObjectUtils.h"
#include "foundation/extensions/RendererResolver.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using KeloUtilities::GameObjectExtensions;

namespace KeloUtilities::testing {

class IMarked {
public:
    virtual ~IMarked() = default;
};
class Marked : public engine::Behaviour, public IMarked {};
class Plain : public engine::Behaviour {};

}  // namespace KeloUtilities::testing

namespace {

using KeloUtilities::testing::IMarked;
using KeloUtilities::testing::Marked;
using KeloUtilities::testing::Plain;

class GameObjectExtensionsTest : public solvane::testing::EngineFixture {};

TEST_F(GameObjectExtensionsTest, ToggleActiveFlipsTheOwnFlagUnderAnInactiveParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // With the parent off, the child is inactive in the hierarchy whatever its own flag says. The
    // first toggle must read that own flag, true, and give false; a toggle based on the combined
    // state would turn false into true.
    parent->SetActive(false);
    GameObjectExtensions::ToggleActive(child);
    EXPECT_FALSE(child->ActiveSelf());
    GameObjectExtensions::ToggleActive(child);
    EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(GameObjectExtensionsTest, SetLayerRecursiveReachesEveryDescendant) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->GetTransform());
    GameObject* grandchild = GameObject::Create("grandchild", child->GetTransform());
    // The grandchild sits two levels down, so a loop over direct children alone would leave its
    // layer unchanged.
    GameObjectExtensions::SetLayerRecursive(root, 5);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(grandchild->Layer(), 5);
}

TEST_F(GameObjectExtensionsTest, ParentLookUpsSkipOrIncludeTheObjectAndSeeInactiveAncestors) {
    GameObject* top = GameObject::Create("top");
    auto* topMark = top->AddComponent<Marked>();
    GameObject* middle = GameObject::Create("middle", top->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", middle->GetTransform());
    auto* leafMark = leaf->AddComponent<Marked>();
    // Switching off the top makes the whole branch inactive in the hierarchy, so the matches below
    // show that these look-ups don't filter on active state.
    top->SetActive(false);

    EXPECT_EQ(GameObjectExtensions::GetComponentInParentDontCheckSelf<Marked>(leaf), topMark);
    // Given a component, the search starts above the object that owns it, so leafMark is passed
    // over just as it is when leaf is given.
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentDontCheckSelf<Marked>(leafMark), topMark);
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentIncludeInactive<Marked>(leaf), leafMark);
    // top carries a Marked itself but has no parent, so leaving the object out gives null.
    EXPECT_EQ(GameObjectExtensions::GetComponentInParentDontCheckSelf<Marked>(top), nullptr);
}

TEST_F(GameObjectExtensionsTest, InterfaceLookUpsFollowComponentAndHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Plain>();
    auto* first = root->AddComponent<Marked>();
    auto* second = root->AddComponent<Marked>();
    GameObject* child = GameObject::Create("child", root->GetTransform());
    auto* childMark = child->AddComponent<Marked>();
    GameObject* hidden = GameObject::Create("hidden", root->GetTransform());
    auto* hiddenMark = hidden->AddComponent<Marked>();
    hidden->SetActive(false);

    // Plain was added first but lacks the interface, so the look-up passes it and stops at the
    // earlier of the two Marked components.
    EXPECT_EQ(GameObjectExtensions::GetComponentWithInterface<IMarked>(root),
              static_cast<IMarked*>(first));
    EXPECT_EQ(GameObjectExtensions::GetComponentsWithInterface<IMarked>(root).size(), 2u);
    EXPECT_EQ(GameObjectExtensions::GetComponentWithInterfaceInChildren<IMarked>(child),
              static_cast<IMarked*>(childMark));
    // By default the object itself counts and inactive children don't: both marks on root come
    // first, then childMark, and hiddenMark is missing.
    EXPECT_EQ(GameObjectExtensions::GetComponentsInChildrenWithInterface<IMarked>(root),
              (std::vector<IMarked*>{first, second, childMark}));
    // These two arguments reverse both defaults: hiddenMark now appears and root's own two marks
    // drop out, while the children keep their sibling order.
    EXPECT_EQ(
        GameObjectExtensions::GetComponentsInChildrenWithInterface<IMarked>(root, true, false),
        (std::vector<IMarked*>{childMark, hiddenMark}));
    // Only the object itself implements it: leaving the object out leaves nothing.
    EXPECT_TRUE(
        GameObjectExtensions::GetComponentsInChildrenWithInterface<IMarked>(hidden, true, false)
            .empty());
}

TEST_F(GameObjectExtensionsTest, CreateComponentWithGameObjectNamesAfterTheType) {
    auto* made = KeloUtilities::GameObjectUtils::CreateComponentWithGameObject<Marked>();
    // Without a given name, the object is called after the namespace-qualified type, with dots as
    // separators and GO at the end.
    EXPECT_EQ(made->Name(), "KeloUtilities.testing.MarkedGO");
    auto* named = KeloUtilities::GameObjectUtils::CreateComponentWithGameObject<Plain>("given");
    EXPECT_EQ(named->Name(), "given");
    auto [marked, plain] =
        KeloUtilities::GameObjectUtils::CreateComponentWithGameObject<Marked, Plain>();
    // Both components share one new object; the first type argument takes component index 1 and
    // supplies the name.
    EXPECT_EQ(marked->GetGameObject(), plain->GetGameObject());
    EXPECT_EQ(marked->GetGameObject()->ComponentAt(1), marked);
    EXPECT_EQ(marked->Name(), "KeloUtilities.testing.MarkedGO");
}

TEST_F(GameObjectExtensionsTest, RendererSolverPrefersTheGraphic) {
    using KeloUtilities::RendererResolver;
    GameObject* both = GameObject::CreateWith<engine::RectTransform>("both");
    auto* image = both->AddComponent<engine::Image>();
    auto* sprite = both->AddComponent<engine::SpriteRenderer>();
    auto solver = RendererResolver::GetRendererSolver(both);
    // An ASSERT, because solver is dereferenced next; the cast of a null pointer is null too, so
    // this also covers a missing solver.
    ASSERT_NE(dynamic_cast<RendererResolver::GraphicRendererSolver*>(solver.get()), nullptr);
    solver->SetColor(engine::Color::Red());
    EXPECT_EQ(image->GetColor(), engine::Color::Red());
    // The sprite keeps its white, so the colour went to the graphic alone.
    EXPECT_EQ(sprite->GetColor(), engine::Color::White());

    GameObject* spriteOnly = GameObject::Create("sprite");
    auto* onlySprite = spriteOnly->AddComponent<engine::SpriteRenderer>();
    auto spriteSolver = RendererResolver::GetRendererSolver(spriteOnly);
    ASSERT_NE(dynamic_cast<RendererResolver::SpriteRendererSolver*>(spriteSolver.get()), nullptr);
    spriteSolver->SetColor(engine::Color::Blue());
    EXPECT_EQ(onlySprite->GetColor(), engine::Color::Blue());

    // With neither a graphic nor a sprite renderer there is no solver, and callers get null.
    EXPECT_EQ(RendererResolver::GetRendererSolver(GameObject::Create("none")), nullptr);
}

TEST(ColorExtensionsTest, GradientKeysAreClampedAndMissingAlphaKeysTakeTheLast) {
    using KeloUtilities::ColorExtensions;
    // Three colour keys against two alpha keys let an index be valid for one list and past the end
    // of the other.
    KeloUtilities::Gradient gradient;
    gradient.colorKeys = {{engine::Color::Red(), 0.0f},
                          {engine::Color::Green(), 0.5f},
                          {engine::Color::Blue(), 1.0f}};
    gradient.alphaKeys = {{0.2f, 0.0f}, {0.6f, 1.0f}};
    EXPECT_EQ(ColorExtensions::GetColorFromGradient(gradient, -3), engine::Color(1, 0, 0, 0.2f));
    // The number is a key index, not a time: 1 picks the green key and the second alpha key,
    // unblended.
    EXPECT_EQ(ColorExtensions::GetColorFromGradient(gradient, 1), engine::Color(0, 1, 0, 0.6f));
    // Index 9 is clamped to colour key 2, blue; the alpha list ends at key 1, so its 0.6 is used.
    EXPECT_EQ(ColorExtensions::GetColorFromGradient(gradient, 9), engine::Color(0, 0, 1, 0.6f));
    // An empty gradient has no key to clamp to, so white is the fallback.
    EXPECT_EQ(ColorExtensions::GetColorFromGradient({}, 0), engine::Color::White());
    EXPECT_EQ(ColorExtensions::CopyWithAlpha(engine::Color::Red(), 0.5f),
              engine::Color(1, 0, 0, 0.5f));
}

}  // namespace
