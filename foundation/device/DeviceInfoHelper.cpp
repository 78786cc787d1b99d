/*
 * Passes each query on to AndroidDeviceUtilities, so its fallbacks hold here too: empty text or
 * false when the device cannot answer.
 */
#include "foundation/device/DeviceInfoHelper.h"

#include "foundation/device/AndroidDeviceUtilities.h"

std::string DeviceInfoHelper::IDFA(const std::string& requesterForIdfa) {
    return KeloUtilities::AndroidDeviceUtilities::IDFA(requesterForIdfa);
}

bool DeviceInfoHelper::IsLimitedAdTracking() {
    return KeloUtilities::AndroidDeviceUtilities::LimitedAdTrackingEnabled();
}

std::string DeviceInfoHelper::IDFV(const std::string& requesterForIdfv) {
    return KeloUtilities::AndroidDeviceUtilities::AndroidID(requesterForIdfv);
}
