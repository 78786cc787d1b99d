/*
 * Fills the settings popup whenever it is initialized and handles its exit and link presses.
 * InitializePopup keeps the director and exit callback for Exit, which skips either one if
 * missing, and shows the links only when WebLinks reports a host. A link press is tracked before
 * its page opens, so it is reported even if opening fails.
 */
#include "flow/popups/SettingsPopup.h"

#include <fmt/format.h>

#include "analytics/game/GameAnalyticsSetup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/game/GameDirector.h"
#include "flow/popups/WebLinks.h"
#include "foundation/build/BuildMetadata.h"

void SettingsPopup::SetParts(engine::Text* versionText, engine::GameObject* termsLink,
                             engine::GameObject* privacyLink) {
    _versionText = versionText;
    _termsLink = termsLink;
    _privacyLink = privacyLink;
}

void SettingsPopup::InitializePopup(const std::shared_ptr<InitValues>& initVals) {
    // Without init values both members are cleared, so Exit cannot reuse those of an earlier
    // opening.
    _director = initVals ? initVals->director : nullptr;
    _exitGameScene = initVals ? initVals->exitGameScene : nullptr;
    if (engine::Text* version = _versionText.Get())
        version->SetText(fmt::format(fmt::runtime(VERSION_TEXT_FORMAT), BuildMetadata::Version()));
    // Links that could open nothing are not offered.
    const bool links = WebLinks::Host().has_value();
    for (engine::GameObject* link : {_termsLink.Get(), _privacyLink.Get()})
        if (link)
            link->SetActive(links);
}

void SettingsPopup::Exit() {
    // The level ends before the callback runs: one that destroys the director, as
    // GameSceneDelegate::ExitGameScene does, would leave this raw pointer dangling.
    if (_director)
        _director->LeaveWithoutResult(LevelEndReason::ExitToMenu);
    if (_exitGameScene)
        _exitGameScene();
}

void SettingsPopup::TrackLinkClicked(KeloAnalytics::ButtonClickedEvent::ButtonName button) {
    KeloAnalytics::GameAnalyticsSetup::TrackScreenEvent(KeloAnalytics::ButtonClickedEvent(button));
}

void SettingsPopup::OpenTermsOfServiceLink() {
    TrackLinkClicked(KeloAnalytics::ButtonClickedEvent::ButtonName::TermsOfServiceClicked);
    WebLinks::Open(WebLinks::TERMS_OF_SERVICE_PATH);
}

void SettingsPopup::OpenPrivacyPolicyLink() {
    TrackLinkClicked(KeloAnalytics::ButtonClickedEvent::ButtonName::PrivacyPolicyClicked);
    WebLinks::Open(WebLinks::PRIVACY_POLICY_PATH);
}
