#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Called back when the user answers a native dialog. Implementations hand it to
// the main thread and run it inside a frame, never from within the call that
// showed the dialog.
using DeviceCallback = std::function<void()>;

// A native alert with a positive and a negative button. An empty button text
// leaves that button out. A missing callback is skipped.
struct DeviceAlert {
    std::string title;
    std::string message;
    std::string positiveText;
    DeviceCallback positive;
    std::string negativeText;
    DeviceCallback negative;
    // The user may close the alert without choosing a button; `dismissed` then runs.
    bool isDismissible = false;
    DeviceCallback dismissed;
};

// A native popup with one button; `callback` runs once the popup is done with.
struct DevicePopup {
    std::string title;
    std::string message;
    std::string buttonText;
    bool isDismissible = false;
    DeviceCallback callback;
};

// The device's default locale. A locale that names no country has an empty
// country; nothing in a field means the platform gave no value at all.
struct DeviceLocale {
    std::optional<std::string> language;
    std::optional<std::string> country;
    // The locale's display name in US English, e.g. "Chinese (Taiwan)".
    std::optional<std::string> displayName;
};

// One call of the native haptic feedback: the function's name and its one text
// argument (empty when it takes none).
struct HapticCall {
    std::string function;
    std::string argument;

    bool operator==(const HapticCall&) const = default;
};

// How far the screen's edges are covered by notches and rounded corners, in
// screen pixels from each edge. All zero: the whole screen is usable.
struct ScreenInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

// What the phone's natives give the game: ids, sharing, URLs and the store page,
// dialogs, the locale and haptics. Everything is called on the main thread.
//
// The ids and the ad-tracking flag may throw when the platform cannot give them
// (callers turn that into a neutral value); the other operations let their
// failures go on to the caller.
class IDevice {
public:
    virtual ~IDevice() = default;

    // Empty where the device has none.
    virtual std::string AdvertisingId() = 0;
    virtual std::string AndroidId() = 0;
    virtual bool IsLimitedAdTrackingEnabled() = 0;

    virtual void ShareText(const std::string& subject, const std::string& body,
                           const std::string& prompt) = 0;
    virtual void ShareImage(const std::string& path, const std::string& subject,
                            const std::string& body, const std::string& prompt) = 0;
    virtual void ShareFile(const std::string& path, const std::string& mimeType,
                           const std::string& subject, const std::string& body,
                           const std::string& prompt) = 0;

    // Opens `url`, or `fallbackUrl` when nothing takes the first; false when
    // neither was opened.
    virtual bool OpenUrl(const std::string& url, const std::string& fallbackUrl) = 0;
    virtual bool CanOpenUrl(const std::string& url) = 0;
    // The game's page in the store, on the Amazon store when `isAmazon`.
    virtual void OpenStoreReviewPage(bool isAmazon) = 0;

    virtual void ShowAlert(DeviceAlert alert) = 0;
    virtual void ShowPopup(DevicePopup popup) = 0;
    virtual void DismissCurrentPopup() = 0;

    // Every entry of the platform's own key-value store, one text each.
    virtual std::vector<std::string> AllSharedPreferencesContents() = 0;
    // Sends the app to the background, as the home button would.
    virtual void MoveAppToBackground() = 0;

    // Nothing when the device has no default locale.
    virtual std::optional<DeviceLocale> DefaultLocale() = 0;

    virtual bool IsHapticFeedbackAvailable() = 0;
    // Devices without haptics accept the call and do nothing.
    virtual void Haptic(const HapticCall& call) = 0;

    // The parts of the screen the UI should keep clear of. Devices without
    // notches keep the default: no insets.
    virtual ScreenInsets SafeAreaInsets() { return {}; }
};

}  // namespace engine
