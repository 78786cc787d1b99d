#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

namespace Kelo::Attribution {

// The install-attribution SDK's settings, a content asset (never a secret of
// the code: the app token is content and empty in this repository).
struct AdjustConfigurationScriptableObject {
    std::string appToken;
    std::string environment;
    std::string logLevel;
    bool eventBuffering = false;
    bool printAttribution = true;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
};

// Starts install attribution when its object wakes. The attribution SDK does
// not exist on the desktop build: the component reads its configuration, says
// once that attribution is not started, and starts nothing.
class KeloAdjust : public engine::Behaviour {
public:
    static constexpr const char* LOG_TAG = "KeloAdjust";
    static constexpr const char* ADJUST_CONFIGURATION_RESOURCE_PATH =
        "Adjust/AdjustConfigurationObject";
    static constexpr const char* SUBMITTED_ATTRIBUTION_TO_APPBOY_KEY =
        "Kelo.Attribution.SubmittedToAppboy";

    struct Attribution {
        std::string network;
        std::string campaign;
        std::string adgroup;
        std::string creative;
    };

    // Whether the install attribution was forwarded (the key's presence).
    static bool HasSubmittedAttribution();
    static void SetHasSubmittedAttribution(bool value);

    // The SDK's attribution-change handler (nothing attaches it).
    void AttributionChangedDelegate(const std::optional<Attribution>& attribution);
    void ForwardInstallAttribution(const std::optional<Attribution>& attribution);

    // The configuration the component woke with; none when the asset is missing or broken.
    const std::optional<AdjustConfigurationScriptableObject>& Configuration() const {
        return _configuration;
    }

protected:
    void Awake() override;

private:
    std::optional<AdjustConfigurationScriptableObject> _configuration;
};

}  // namespace Kelo::Attribution
