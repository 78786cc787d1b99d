/*
 * Builds the client's state from the store and ties its sessions to the application's life cycle.
 * Construction restores or creates the install id and the player, then makes the analytics
 * handler, and only then hooks the focus and quit events that drive it. A change of player is
 * written to the store at once.
 */
#include "analytics/client/VexloInstance.h"

#include "analytics/client/ApplicationLifeCycleHelper.h"
#include "analytics/client/StoredEntry.h"
#include "analytics/client/Utils.h"

namespace VexloKit {

VexloInstance::VexloInstance(VexloConfiguration config)
    : VexloInstance(config, std::make_shared<NSPlayerPrefs>(config.storageNamespace)) {}

VexloInstance::VexloInstance(VexloConfiguration config, std::shared_ptr<NSPlayerPrefs> storage)
    : _config(std::move(config)), _storage(std::move(storage)) {
    CommonInit();
}

VexloInstance::~VexloInstance() {
    // The callbacks capture this, so they have to be removed before the object goes. Both handles
    // are still 0 when nothing was hooked.
    if ((_focusHandle != 0 || _quitHandle != 0) && ApplicationLifeCycleHelper::InScene()) {
        ApplicationLifeCycleHelper* helper = ApplicationLifeCycleHelper::Instance();
        helper->OnApplicationFocusAction().Remove(_focusHandle);
        helper->OnApplicationQuitBeforeAction().Remove(_quitHandle);
    }
}

void VexloInstance::CommonInit() {
    // Set before the other steps so that their log lines obey it. The flag is shared by the
    // process: the newest instance decides.
    Utils::enableLogs = _config.enableLogs;
    ReadInstallId();
    _deviceId = "unavailable";
    ReadPlayer();
    // The handler is given this object, so the ids and the player are read first. Sessions come
    // after it, since OpenSession dereferences _analytics.
    _analytics = std::make_unique<AnalyticsHandler>(*this);
    if (_config.autoOpenCloseSessions)
        FollowApplication();
    if (_config.autoOpenSessionOnInit)
        OpenSession();
}

void VexloInstance::ReadInstallId() {
    _installId = _storage->GetString(Constants::INSTALL_ID_KEY);
    if (_installId.empty()) {
        _installId = Utils::GenerateUUID();
        _storage->SetString(Constants::INSTALL_ID_KEY, _installId);
    }
}

// An unreadable profile is replaced by a new "unknown" one: the client starts
// either way.
void VexloInstance::ReadPlayer() {
    const std::string text = _storage->GetString(Constants::PLAYER_PROFILE_KEY);
    if (!text.empty()) {
        try {
            _player = PlayerProfile::FromJson(text);
            return;
        } catch (const std::exception& e) {
            StoredEntry::ReportDiscarded(_storage->ToNamespacedKey(Constants::PLAYER_PROFILE_KEY),
                                         text, e);
        }
    }
    // Reached with no stored text or with an unreadable one. Storing the new profile lets the next
    // start read it back instead of reporting the old text again.
    _player = PlayerProfile();
    StorePlayer();
}

void VexloInstance::StorePlayer() {
    _storage->SetString(Constants::PLAYER_PROFILE_KEY, _player.ToJson());
}

void VexloInstance::SetPlayerId(const std::string& newId) {
    if (newId.empty())
        return;
    _player = PlayerProfile(newId);
    StorePlayer();
}

void VexloInstance::ClearPlayerId() {
    _player = PlayerProfile();
    StorePlayer();
}

void VexloInstance::HandleSessionOnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        OpenSession();
    else
        CloseSession();
}

void VexloInstance::FollowApplication() {
    ApplicationLifeCycleHelper* helper = ApplicationLifeCycleHelper::Instance();
    // Without a helper, sessions open and close only by direct calls.
    if (!helper)
        return;
    _focusHandle = helper->OnApplicationFocusAction().Add(
        [this](bool hasFocus) { HandleSessionOnApplicationFocus(hasFocus); });
    _quitHandle = helper->OnApplicationQuitBeforeAction().Add([this] { CloseSession(); });
}

}  // namespace VexloKit
