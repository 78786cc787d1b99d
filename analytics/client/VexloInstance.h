#pragma once

#include <memory>
#include <string>

#include "analytics/client/AnalyticsHandler.h"
#include "analytics/client/NSPlayerPrefs.h"
#include "analytics/client/PlayerProfile.h"
#include "analytics/client/VexloConfiguration.h"
#include "engine/core/Event.h"

namespace VexloKit {

// The one client object: configuration, storage, the analytics player, the
// install id and the session handler. Made by Vexlo::Init (tests make their
// own, over the same store, to see what a restart finds).
class VexloInstance {
public:
    static constexpr const char* ProviderId = "Vexlo";

    explicit VexloInstance(VexloConfiguration config);
    VexloInstance(VexloConfiguration config, std::shared_ptr<NSPlayerPrefs> storage);
    ~VexloInstance();
    VexloInstance(const VexloInstance&) = delete;
    VexloInstance& operator=(const VexloInstance&) = delete;

    const VexloConfiguration& Config() const { return _config; }
    // The one setting a running client may change: the demo scene drops it to
    // zero for a moment to make the pending close count as expired.
    void SetSessionTimeout(VexloConfiguration::Seconds timeout) {
        _config.sessionTimeout = timeout;
    }
    NSPlayerPrefs& Storage() const { return *_storage; }
    const PlayerProfile& Player() const { return _player; }
    AnalyticsHandler& Analytics() { return *_analytics; }
    const std::string& InstallId() const { return _installId; }
    const std::string& DeviceId() const { return _deviceId; }

    void OpenSession() { _analytics->OpenSession(); }
    void CloseSession() { _analytics->CloseSession(); }
    void TagEvent(const std::string& name, const AnalyticsHandler::Attributes& attrs) {
        _analytics->TagEvent(name, attrs, true);
    }
    void SetCustomDimension(const std::string& inKey, const std::string& inValue) {
        _analytics->SetCustomDimension(inKey, inValue);
    }
    void Upload() { _analytics->Uploader().Upload(); }
    // An empty id is ignored.
    void SetPlayerId(const std::string& newId);
    void ClearPlayerId();
    void InitVexloDeviceId() { _deviceId = "unavailable"; }
    void HandleSessionOnApplicationFocus(bool hasFocus);

private:
    void CommonInit();
    void ReadInstallId();
    void ReadPlayer();
    void StorePlayer();
    void FollowApplication();

    VexloConfiguration _config;
    std::shared_ptr<NSPlayerPrefs> _storage;
    PlayerProfile _player;
    std::unique_ptr<AnalyticsHandler> _analytics;
    std::string _installId;
    std::string _deviceId;
    engine::EventHandle _focusHandle = 0;
    engine::EventHandle _quitHandle = 0;
};

}  // namespace VexloKit
