/*
 * Checks that a settings switch starts from the stored diorama preference and writes each flip
 * back, and that the settings popup carries exactly one such switch. The first test goes through
 * the stored values, building a new switch for each, and reads the result both from the raw
 * preference and from the settings object.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/ui/Toggle.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/popups/PopupTemplates.h"
#include "flow/settings/PerPlayerSettings.h"
#include "home/world/SettingsDioramaToggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class SettingsDioramaToggleTest : public solvane::testing::UiFixture {
protected:
    engine::ScopedPrefsStore prefs;
};

TEST_F(SettingsDioramaToggleTest, ShowsTheStoredSettingAndStoresChanges) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored yet
        bool shown;
    };
    const Case cases[] = {
        {"nothing stored shows the default", -1, PerPlayerSettings::DIORAMA_ON_DEFAULT},
        {"stored off", 0, false},
        {"stored on", 1, true},
    };
    const std::string key(PerPlayerSettings::DIORAMA_ON_KEY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case's flip wrote; without it the -1 case would not start from
        // an empty preference.
        engine::PlayerPrefs::DeleteKey(key);
        if (c.stored >= 0)
            engine::PlayerPrefs::SetInt(key, c.stored);
        engine::GameObject* object =
            solvane::testing::MakeRect("Switch", nullptr, {0, 0}, {0, 0}, {10, 10})
                ->GetGameObject();
        auto* toggle = object->AddComponent<engine::Toggle>();
        // Added after the toggle it drives, and the state is checked without a step, so it has to
        // be set as soon as the component is added.
        object->AddComponent<SettingsDioramaToggle>();
        EXPECT_EQ(toggle->IsOn(), c.shown);
        toggle->SetIsOn(!c.shown);
        // The -1 default makes a missing write visible: with "stored off" the flip must leave 1,
        // and neither 0 nor -1 would pass.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), c.shown ? 0 : 1);
        EXPECT_EQ(PerPlayerSettings::Diorama().IsOn(), !c.shown);
    }
}

TEST_F(SettingsDioramaToggleTest, TheSettingsPopupHoldsOne) {
    PopupTemplates::Register();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The popup stays inactive in the hierarchy under this holder, which is why the search below
    // passes true to take in inactive objects.
    holder->SetActive(false);
    engine::GameObject* popup =
        engine::Resources::Instantiate(GameSceneUIManager::SETTINGS_POPUP, holder->GetTransform());
    ASSERT_NE(popup, nullptr);
    std::vector<SettingsDioramaToggle*> found;
    popup->GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 1u);
}

}  // namespace
