#pragma once

#include <string>

// The device ids the analytics code reads, whatever the platform.
class DeviceInfoHelper {
public:
    DeviceInfoHelper() = delete;

    // The advertising id; empty when there is none.
    static std::string IDFA(const std::string& requesterForIdfa = "");
    static bool IsLimitedAdTracking();
    // The vendor-scope device id: on Android the Android id.
    static std::string IDFV(const std::string& requesterForIdfv = "");
};
