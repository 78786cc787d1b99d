/*
 * Checks objects that are resolved or built on first use and then kept. LazyReference calls its
 * resolver when asked and holds on to a usable result; LazyPrefab does the same with an instance
 * built from a registered template. Both start over once the held object has been destroyed, and
 * the tests prove this by counting resolver calls and template builds. A final test covers a
 * folder path that reads as a string.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/LazyPrefab.h"
#include "foundation/singletons/LazyReference.h"
#include "foundation/singletons/ResourceFolderReference.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(LazyReferenceTest, AResolvedValueIsKeptAndANullOneIsNot) {
    int resolves = 0;
    auto value = std::make_shared<int>(4);
    LazyReference<std::shared_ptr<int>> kept([&] {
        ++resolves;
        return value;
    });
    EXPECT_EQ(kept.Reference(), value);
    EXPECT_EQ(kept.Reference(), value);
    EXPECT_EQ(resolves, 1);
    // Clearing drops the kept value, so the next request runs the resolver a second time.
    kept.ClearReference();
    kept.Reference();
    EXPECT_EQ(resolves, 2);

    int nullResolves = 0;
    LazyReference<int*> missing([&]() -> int* {
        ++nullResolves;
        return nullptr;
    });
    // A null result is not remembered, so three requests mean three resolver calls and a target
    // that appears later can still be found.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(missing.Reference(), nullptr);
    EXPECT_EQ(nullResolves, 3);
}

class LazyObjectsTest : public solvane::testing::EngineFixture {
protected:
    static constexpr const char* TEMPLATE = "Prefabs/Test/LazyPanel";

    void SetUp() override {
        EngineFixture::SetUp();
        // The callback holds this fixture's pointer, so TearDown unregisters it before the fixture
        // is gone. Position and scale differ from the defaults on purpose, so tests can tell an
        // untouched instance from a reset one.
        engine::Resources::RegisterTemplate(TEMPLATE, [this](GameObject& root) {
            ++builds;
            root.AddComponent<Marker>();
            root.GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
            root.GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        });
    }
    void TearDown() override {
        engine::Resources::UnregisterTemplate(TEMPLATE);
        EngineFixture::TearDown();
    }

    class Marker : public engine::Behaviour {};
    // Never added by the template, so asking for it must give null.
    class Absent : public engine::Behaviour {};

    int builds = 0;
};

TEST_F(LazyObjectsTest, ADestroyedSceneObjectCountsAsUnresolved) {
    int resolves = 0;
    LazyReference<engine::Ref<GameObject>> reference([&] {
        ++resolves;
        return engine::Ref<GameObject>(GameObject::Create("target"));
    });
    // The first request creates the object and this destroys it at once. The reference then holds
    // a dead Ref, which must count as unresolved, hence the second resolve.
    engine::Object::DestroyImmediate(reference.Reference().Get());
    EXPECT_TRUE(reference.Reference().IsAlive());
    EXPECT_EQ(resolves, 2);
}

TEST_F(LazyObjectsTest, ThePrefabIsMadeOnceAndLeftAtTheRootUntouchedWithoutParent) {
    LazyPrefab prefab(TEMPLATE);
    GameObject* instance = prefab.GetOrInstantiateInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(prefab.GetOrInstantiateInstance(), instance);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(instance->Parent(), nullptr);
    // Without a parent the template's own position is kept.
    EXPECT_EQ(instance->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(LazyObjectsTest, UnderAParentThePrefabSitsAtItsOrigin) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition(Vector3(10, 0, 0));
    LazyPrefab prefab(TEMPLATE);
    auto* marker = prefab.GetOrInstantiateInstance<Marker>(parent->GetTransform());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetGameObject()->Parent(), parent);
    // Under a parent the template's position and scale are replaced by zero and one. These are
    // local values, so the instance sits at the parent's 10, 0, 0.
    EXPECT_EQ(marker->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(marker->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(prefab.GetOrInstantiateInstance<Absent>(), nullptr);

    engine::Object::DestroyImmediate(marker->GetGameObject());
    EXPECT_NE(prefab.GetOrInstantiateInstance(), nullptr);
    // One build for the first request and one after the destruction. The failed lookup of Absent
    // reused the live instance, or this would be 3.
    EXPECT_EQ(builds, 2);
}

TEST(ResourceFolderReferenceTest, ReadsAsItsPath) {
    const ResourceFolderReference folder("Prefabs/Background/Cells");
    // Relies on the implicit conversion, which has to work on a const object.
    const std::string& path = folder;
    EXPECT_EQ(path, "Prefabs/Background/Cells");
    EXPECT_EQ(folder.Path(), path);
}

}  // namespace
