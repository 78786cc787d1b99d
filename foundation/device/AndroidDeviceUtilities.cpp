/*
 * Turns each operation into a call on engine::Device::Get() and keeps no state of its own. The two
 * id queries and the tracking flag go through OrBreadcrumb, which swaps an exception for a
 * breadcrumb and a fallback. Dialog callbacks go through Proxy first, so what the device receives
 * can be called even where the caller gave none.
 */
#include "foundation/device/AndroidDeviceUtilities.h"

#include <exception>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "foundation/logging/ErrorReporter.h"

namespace KeloUtilities {

namespace {

// The device's answer, or `fallback` with a breadcrumb when it cannot give one.
template <typename T, typename F>
T OrBreadcrumb(F&& ask, T fallback, const std::string& breadcrumb) {
    // Getting the device is inside the try too, so a failure there ends in the same fallback. T is
    // deduced from the fallback, which therefore also decides the return type.
    try {
        return ask(engine::Device::Get());
    } catch (...) {
        ErrorReporter::LeaveBreadcrumb(breadcrumb);
        return fallback;
    }
}

}  // namespace

bool AndroidDeviceUtilities::LimitedAdTrackingEnabled() {
    // false means either "not limited" or "could not tell"; only the breadcrumb tells them apart.
    return OrBreadcrumb([](engine::IDevice& device) { return device.IsLimitedAdTrackingEnabled(); },
                        false, LIMITED_AD_TRACKING_ERROR);
}

std::string AndroidDeviceUtilities::IDFA(const std::string& requesterForIdfa) {
    // The fallback is std::string() because a plain "" would make T a const char*, not a string
    // that owns its text. The breadcrumb is formatted before the device is asked, so on success as
    // well.
    return OrBreadcrumb([](engine::IDevice& device) { return device.AdvertisingId(); },
                        std::string(),
                        fmt::format(fmt::runtime(FORMATTABLE_IDFA_ERROR), requesterForIdfa));
}

std::string AndroidDeviceUtilities::AndroidID(const std::string& requesterForIdfv) {
    // fmt::runtime has the pattern parsed at run time; the requester "ads" makes the breadcrumb
    // end in "Requester: ads".
    return OrBreadcrumb([](engine::IDevice& device) { return device.AndroidId(); }, std::string(),
                        fmt::format(fmt::runtime(FORMATTABLE_ANDROID_ID_ERROR), requesterForIdfv));
}

// The natives take the subject before the body; these operations take the body first.
void AndroidDeviceUtilities::ShareImageAtPathWithText(const std::string& path,
                                                      const std::string& body,
                                                      const std::string& subject,
                                                      const std::string& prompt) {
    // Subject and body are both strings, so swapping them would still compile and send each in the
    // other's place.
    engine::Device::Get().ShareImage(path, subject, body, prompt);
}

void AndroidDeviceUtilities::ShareText(const std::string& body, const std::string& subject,
                                       const std::string& prompt) {
    engine::Device::Get().ShareText(subject, body, prompt);
}

void AndroidDeviceUtilities::ShareFile(const std::string& path, const std::string& mimeType,
                                       const std::string& body, const std::string& subject,
                                       const std::string& prompt) {
    engine::Device::Get().ShareFile(path, mimeType, subject, body, prompt);
}

bool AndroidDeviceUtilities::OpenURL(const std::string& url, const std::string& fallbackUrl) {
    return engine::Device::Get().OpenUrl(url, fallbackUrl);
}

bool AndroidDeviceUtilities::CanOpenURL(const std::string& url) {
    return engine::Device::Get().CanOpenUrl(url);
}

void AndroidDeviceUtilities::OpenReviewsInPlaystore(bool isAmazon) {
    engine::Device::Get().OpenStoreReviewPage(isAmazon);
}

AndroidDeviceUtilities::NativeCallbackDelegate AndroidDeviceUtilities::Proxy(
    NativeCallbackDelegate callback) {
    // Shared because std::function needs a target it can copy: each copy runs the same
    // CallbackInterface, which lives until the last copy is gone. An empty callback still gives a
    // function that can be called and does nothing.
    auto proxy = std::make_shared<CallbackInterface>(std::move(callback));
    return [proxy] { proxy->Callback(); };
}

void AndroidDeviceUtilities::ShowAlert(const std::string& title, const std::string& message,
                                       const std::string& positiveText,
                                       NativeCallbackDelegate positiveCallback,
                                       const std::string& negativeText,
                                       NativeCallbackDelegate negativeCallback, bool isDismissible,
                                       NativeCallbackDelegate dismissedCallback) {
    engine::DeviceAlert alert;
    alert.title = title;
    alert.message = message;
    alert.positiveText = positiveText;
    alert.positive = Proxy(std::move(positiveCallback));
    alert.negativeText = negativeText;
    alert.negative = Proxy(std::move(negativeCallback));
    alert.isDismissible = isDismissible;
    alert.dismissed = Proxy(std::move(dismissedCallback));
    engine::Device::Get().ShowAlert(std::move(alert));
}

void AndroidDeviceUtilities::ShowPopupWithCallback(const std::string& title, const std::string& msg,
                                                   const std::string& btnString, bool isDismissible,
                                                   NativeCallbackDelegate callback) {
    // The popup is filled by position, so these values must stay in the order of the engine's
    // fields.
    engine::Device::Get().ShowPopup(
        {title, msg, btnString, isDismissible, Proxy(std::move(callback))});
}

void AndroidDeviceUtilities::DismissCurrentPopup() {
    engine::Device::Get().DismissCurrentPopup();
}

std::vector<std::string> AndroidDeviceUtilities::GetAllSharedPreferencesContents() {
    return engine::Device::Get().AllSharedPreferencesContents();
}

void AndroidDeviceUtilities::BackgroundApp() {
    engine::Device::Get().MoveAppToBackground();
}

}  // namespace KeloUtilities
