/*
 * Reads the attribution settings when the component wakes, keeps them for the getter and logs once
 * whether there are any. Separately, it keeps a flag in the player preferences that says the
 * install attribution was forwarded. The change handler checks that flag and hands a new
 * attribution on; the forwarding step sets it, so later changes stop at the check.
 */
#include "analytics/game/KeloAdjust.h"

#include "engine/assets/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/logging/KeloLog.h"

namespace Kelo::Attribution {

namespace {

// Anything thrown while reading drops the whole configuration, so a caller never gets one that is
// partly filled.
std::optional<AdjustConfigurationScriptableObject> LoadConfiguration() {
    try {
        const auto json =
            engine::Resources::TryLoadJson(KeloAdjust::ADJUST_CONFIGURATION_RESOURCE_PATH);
        if (!json)
            return std::nullopt;
        AdjustConfigurationScriptableObject config;
        // A field missing from the asset takes the default given here, the same as in the struct.
        config.appToken = json->value("appToken", std::string());
        config.environment = json->value("environment", std::string());
        config.logLevel = json->value("logLevel", std::string());
        config.eventBuffering = json->value("eventBuffering", false);
        config.printAttribution = json->value("printAttribution", true);
        config.sendInBackground = json->value("sendInBackground", false);
        config.launchDeferredDeeplink = json->value("launchDeferredDeeplink", true);
        return config;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void KeloAdjust::Awake() {
    _configuration = LoadConfiguration();
    // Shared by all instances: a second component still loads its configuration but logs nothing.
    static bool said = false;
    if (said)
        return;
    said = true;
    if (!_configuration)
        KeloLog::Warning(LOG_TAG,
                         std::string("No attribution configuration found; attribution is off"));
    else
        KeloLog::Log(LOG_TAG, "The attribution SDK is not part of this build; attribution (" +
                                  _configuration->environment + ") is not started");
}

bool KeloAdjust::HasSubmittedAttribution() {
    return engine::PlayerPrefs::HasKey(SUBMITTED_ATTRIBUTION_TO_APPBOY_KEY);
}

// The key's presence is the flag, whatever its value, so clearing has to delete the key; a stored
// 0 would still read as submitted.
void KeloAdjust::SetHasSubmittedAttribution(bool value) {
    if (value)
        engine::PlayerPrefs::SetInt(SUBMITTED_ATTRIBUTION_TO_APPBOY_KEY, 1);
    else if (HasSubmittedAttribution())
        engine::PlayerPrefs::DeleteKey(SUBMITTED_ATTRIBUTION_TO_APPBOY_KEY);
}

void KeloAdjust::AttributionChangedDelegate(const std::optional<Attribution>& attribution) {
    if (HasSubmittedAttribution())
        return;
    KeloLog::Log(
        LOG_TAG,
        std::string("Submitting install attribution from Adjust attribution change callback."));
    ForwardInstallAttribution(attribution);
}

// There is nowhere to forward to on this platform; the flag still records that
// the one forwarding of this installation happened.
void KeloAdjust::ForwardInstallAttribution(const std::optional<Attribution>& attribution) {
    // A null attribution leaves the flag unset, so a later change can still be submitted.
    if (!attribution) {
        KeloLog::Log(
            LOG_TAG,
            std::string("Aborting install attribution submission due to null attribution object."));
        return;
    }
    SetHasSubmittedAttribution(true);
}

}  // namespace Kelo::Attribution
