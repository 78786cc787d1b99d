#pragma once

#include <string>
#include <vector>

#include "foundation/device/DeviceUtilitiesHelper.h"

namespace KeloUtilities {

// The game's one door to the phone's natives, through the engine's device
// (engine::Device): ids, sharing, URLs and the store page, native alerts and
// popups, the platform's own key-value store, and sending the app to the
// background. On the desktop the device gives what a phone without these would.
//
// The advertising id, the Android id and the ad-tracking flag never fail: a
// device that cannot give them leaves a breadcrumb and the empty text or false
// is given. Every other failure goes on to the caller. Dialog callbacks arrive
// on the main thread, inside a frame.
class AndroidDeviceUtilities {
public:
    using NativeCallbackDelegate = DeviceUtilitiesHelper::NativeCallbackDelegate;

    // Stands for the native callback interface: one per dialog button, it runs
    // its callback on every call (a missing callback is skipped).
    class CallbackInterface {
    public:
        explicit CallbackInterface(NativeCallbackDelegate callBack)
            : _callBack(std::move(callBack)) {}
        void Callback() const {
            if (_callBack)
                _callBack();
        }

    private:
        NativeCallbackDelegate _callBack;
    };

    static constexpr const char* LIMITED_AD_TRACKING_ERROR =
        "Failed to retrieve Limited Ad Tracking Status from native code.";
    static constexpr const char* FORMATTABLE_IDFA_ERROR =
        "Failed to retrieve Advertising ID from native code. Requester: {0}";
    static constexpr const char* FORMATTABLE_ANDROID_ID_ERROR =
        "Failed to retrieve Android ID from native code. Requester: {0}";

    static bool LimitedAdTrackingEnabled();
    // `requesterForIdfa` names the caller in the breadcrumb of a failure.
    static std::string IDFA(const std::string& requesterForIdfa = "");
    static std::string AndroidID(const std::string& requesterForIdfv = "");

    static void ShareImageAtPathWithText(const std::string& path, const std::string& body,
                                         const std::string& subject, const std::string& prompt);
    static void ShareText(const std::string& body, const std::string& subject,
                          const std::string& prompt);
    static void ShareFile(const std::string& path, const std::string& mimeType,
                          const std::string& body, const std::string& subject,
                          const std::string& prompt);

    // Opens `url`, or `fallbackUrl` when nothing takes it.
    static bool OpenURL(const std::string& url, const std::string& fallbackUrl);
    static bool CanOpenURL(const std::string& url);
    static void OpenReviewsInPlaystore(bool isAmazon = false);

    static void ShowAlert(const std::string& title, const std::string& message,
                          const std::string& positiveText, NativeCallbackDelegate positiveCallback,
                          const std::string& negativeText, NativeCallbackDelegate negativeCallback,
                          bool isDismissible, NativeCallbackDelegate dismissedCallback);
    static void ShowPopupWithCallback(const std::string& title, const std::string& msg,
                                      const std::string& btnString, bool isDismissible,
                                      NativeCallbackDelegate callback);
    static void DismissCurrentPopup();

    static std::vector<std::string> GetAllSharedPreferencesContents();
    static void BackgroundApp();

private:
    static NativeCallbackDelegate Proxy(NativeCallbackDelegate callback);
};

}  // namespace KeloUtilities
