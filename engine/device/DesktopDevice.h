#pragma once

#include <string>
#include <string_view>

#include "engine/device/DesktopDeviceBackend.h"
#include "engine/device/IDevice.h"

namespace engine {

struct DesktopDeviceSettings {
    std::string storeUrl = "https://play.google.com/store/apps/details?id=com.solvane.game";
    std::string amazonStoreUrl = "https://www.amazon.com/gp/mas/dl/android?p=com.solvane.game";
};

// The device of a desktop build: no advertising or Android id (as a phone
// without them), ad tracking not limited, dialogs as message boxes, shared
// text on the clipboard, web URLs and the store page in the browser, the
// locale from the environment, and no haptics.
//
// Only http and https URLs are opened; anything else is refused with a
// warning. Message boxes block until answered; the answer's callback runs on
// the main thread in the routine step of the next frame. A box that cannot be
// shown (no display) is logged and answered as if closed: a dismissible alert
// is dismissed, any other takes its negative button (the positive one when it
// has none), and a popup runs its callback.
class DesktopDevice final : public IDevice {
public:
    DesktopDevice();
    explicit DesktopDevice(DesktopDeviceBackend backend, DesktopDeviceSettings settings = {});

    std::string AdvertisingId() override { return {}; }
    std::string AndroidId() override { return {}; }
    bool IsLimitedAdTrackingEnabled() override { return false; }

    void ShareText(const std::string& subject, const std::string& body,
                   const std::string& prompt) override;
    void ShareImage(const std::string& path, const std::string& subject, const std::string& body,
                    const std::string& prompt) override;
    void ShareFile(const std::string& path, const std::string& mimeType, const std::string& subject,
                   const std::string& body, const std::string& prompt) override;

    bool OpenUrl(const std::string& url, const std::string& fallbackUrl) override;
    bool CanOpenUrl(const std::string& url) override;
    void OpenStoreReviewPage(bool isAmazon) override;

    void ShowAlert(DeviceAlert alert) override;
    void ShowPopup(DevicePopup popup) override;
    // Message boxes are modal: none is open by the time game code runs again.
    void DismissCurrentPopup() override {}

    std::vector<std::string> AllSharedPreferencesContents() override { return {}; }
    void MoveAppToBackground() override;

    // From LC_ALL, LC_MESSAGES or LANG, the first one set; the C locale (or
    // none) reads as US English.
    std::optional<DeviceLocale> DefaultLocale() override;

    bool IsHapticFeedbackAvailable() override { return false; }
    void Haptic(const HapticCall&) override {}

    // A window has no notches: no insets, unless the environment variable
    // SOLVANE_DEBUG_SAFE_AREA gives some for trying a layout against a notch
    // ("top,bottom,left,right" in pixels, e.g. "80,60,0,0"). A malformed value
    // is ignored with a warning.
    ScreenInsets SafeAreaInsets() override;

    static constexpr const char* DEBUG_SAFE_AREA_VARIABLE = "SOLVANE_DEBUG_SAFE_AREA";
    // Four finite, non-negative numbers separated by commas (blanks around
    // them allowed); nothing otherwise.
    static std::optional<ScreenInsets> ParseSafeAreaInsets(std::string_view text);

    // An http or https URL with a host and no spaces or control characters.
    static bool IsWebUrl(std::string_view url);
    // A POSIX locale name ("zh_TW.UTF-8", "en_US@euro", "C").
    static DeviceLocale ParseLocale(std::string_view posixLocale);

private:
    bool Open(const std::string& url);
    void RefuseUrl(const std::string& url);

    DesktopDeviceBackend _backend;
    DesktopDeviceSettings _settings;
};

}  // namespace engine
