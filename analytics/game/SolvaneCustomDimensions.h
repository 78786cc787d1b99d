#pragma once

#include "analytics/game/AnalyticsController.h"

namespace KeloAnalytics {

// The game's custom analytics dimensions.
class SolvaneCustomDimensions {
public:
    // The device's id, under "AdvertisingId".
    class AdvertisingIdDimension : public AnalyticsController::ICustomDimension {
    public:
        std::string DimensionKey() const override { return "AdvertisingId"; }
        std::string GetCurrentValue() const override;
    };
};

}  // namespace KeloAnalytics
