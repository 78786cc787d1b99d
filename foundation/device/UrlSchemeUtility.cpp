/*
 * Logs each URL request, then passes it to the Android device utilities and returns their answer
 * unchanged. No state is kept, so neither call depends on the other having been made first.
 */
#include "foundation/device/UrlSchemeUtility.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "foundation/device/AndroidDeviceUtilities.h"

bool UrlSchemeUtility::TryOpenURL(const std::string& appUrl, const std::string& webUrl) {
    engine::Log::Info(
        fmt::format("Trying to open app url: <{0}> with fallback <{1}>", appUrl, webUrl));
    return KeloUtilities::AndroidDeviceUtilities::OpenURL(appUrl, webUrl);
}

bool UrlSchemeUtility::CanOpenURL(const std::string& url) {
    engine::Log::Info(fmt::format("Testing if app url <{0}> can be seen.", url));
    return KeloUtilities::AndroidDeviceUtilities::CanOpenURL(url);
}
