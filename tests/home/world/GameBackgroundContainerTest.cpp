/*
 * Checks that a container puts the current theme's background under itself, and that it turns to
 * its fallback object when no template answers to the path. The theme and the template registry
 * outlive a single test, so the set-up picks a fixed theme and the tear-down undoes what was
 * changed. The tests run against a registered background if there is one and otherwise against a
 * small template of their own.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/settings/ThemeController.h"
#include "home/world/GameBackgroundContainer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/Near.h"

using solvane::testing::Near;

namespace {

class GameBackgroundContainerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The theme is static state, so it is forgotten here and again in the tear-down to keep
        // one test's choice from reaching the next.
        ThemeController::ForgetCurrentTheme();
        ThemeController::SetCurrentTheme(SolvaneTheme::World_02);
        path = ThemeController::CurrentThemeInfo().gameBackgroundPrefabPath;
        ASSERT_FALSE(path.empty());
        container = engine::GameObject::Create("Container");
        container->GetTransform()->SetPosition({3.0f, -2.0f, 1.0f});
        container->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        fallback = engine::GameObject::Create("Fallback", container->GetTransform());
        // Starts hidden, so the missing-template test can tell that the container switched it on.
        fallback->SetActive(false);
    }
    void TearDown() override {
        // Only a template this test registered is removed; one that was there before stays for
        // others.
        if (registered)
            engine::Resources::UnregisterTemplate(path);
        ThemeController::ForgetCurrentTheme();
        EngineFixture::TearDown();
    }
    GameBackgroundContainer* AddContainer() {
        auto* component = container->AddComponent<GameBackgroundContainer>();
        // Set before the step, so the fallback is in place when the frame runs.
        component->fallbackRoot = fallback;
        Step();
        return component;
    }

    engine::ScopedPrefsStore prefs;
    solvane::testing::ScopedResourceRoots roots;
    std::string path;
    bool registered = false;
    engine::GameObject* container = nullptr;
    engine::GameObject* fallback = nullptr;
};

TEST_F(GameBackgroundContainerTest, PlacesTheThemesBackgroundAsItsChild) {
    // The game's own background when there is one, else a stand-in.
    if (!engine::Resources::HasTemplate(path)) {
        engine::Resources::RegisterTemplate(path, [](engine::GameObject& root) {
            // Deliberately off the origin and not at scale 1, so the checks below fail if the
            // container keeps the template's own placement.
            root.GetTransform()->SetLocalPosition({5, 5, 5});
            root.GetTransform()->SetLocalScale({3, 3, 3});
        });
        registered = true;
    }
    GameBackgroundContainer* component = AddContainer();
    engine::GameObject* background = component->Background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Parent(), container);
    // The world position equals the container's, which means a local offset of zero; the local
    // scale of 1 leaves the container's own scale of 2 in force.
    EXPECT_TRUE(Near(background->GetTransform()->Position(), {3, -2, 1}));
    EXPECT_TRUE(Near(background->GetTransform()->LocalScale(), {1, 1, 1}));
    EXPECT_FALSE(fallback->ActiveSelf());
}

TEST_F(GameBackgroundContainerTest, ATemplateMissingShowsTheFallback) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "has no background template");
    auto* component = container->AddComponent<GameBackgroundContainer>();
    component->fallbackRoot = fallback;
    // Called directly and without a step, so the outcome comes from this path and not from the
    // theme's.
    component->LoadBackground("Prefabs/Gameplay/Backgrounds/NoSuchWorld");
    EXPECT_EQ(component->Background(), nullptr);
    EXPECT_TRUE(fallback->ActiveSelf());
}

}  // namespace
