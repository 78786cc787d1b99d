#pragma once

#include <functional>
#include <memory>

#include "analytics/game/GameAnalyticsEvents.h"
#include "engine/core/Ref.h"
#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIPopup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GameDirector;

// What the popup is opened with.
class SettingsPopupInitValues : public UIBlockerInitValues {
public:
    GameDirector* director = nullptr;
    std::function<void()> exitGameScene;
};

// The game's settings: the sound, music, vibration and diorama toggles, the version, the
// terms and privacy pages, and the way out of the level to the home screen.
class SettingsPopup : public UIPopupOf<SettingsPopupInitValues> {
public:
    using InitValues = SettingsPopupInitValues;
    static constexpr const char* VERSION_TEXT_FORMAT = "VERSION: {0}";

    // The version label and the two link buttons (hidden when no web host is set).
    void SetParts(engine::Text* versionText, engine::GameObject* termsLink,
                  engine::GameObject* privacyLink);

    void InitializePopup(const std::shared_ptr<InitValues>& initVals) override;

    // Ends the level without a result (analytics: ExitToMenu; no win or loss is counted)
    // and goes home.
    void Exit();
    // Each link's press is reported, then its page opens.
    void OpenTermsOfServiceLink();
    void OpenPrivacyPolicyLink();

    engine::Text* VersionText() const { return _versionText.Get(); }

private:
    static void TrackLinkClicked(KeloAnalytics::ButtonClickedEvent::ButtonName button);

    engine::Ref<engine::Text> _versionText;
    engine::Ref<engine::GameObject> _termsLink;
    engine::Ref<engine::GameObject> _privacyLink;
    GameDirector* _director = nullptr;
    std::function<void()> _exitGameScene;
};
