/*
 * Supplies the dimension's value by asking the device helper afresh on each call.
 */
#include "analytics/game/SolvaneCustomDimensions.h"

#include "foundation/device/DeviceInfoHelper.h"

namespace KeloAnalytics {

std::string SolvaneCustomDimensions::AdvertisingIdDimension::GetCurrentValue() const {
    return DeviceInfoHelper::IDFV("Analytics");
}

}  // namespace KeloAnalytics
