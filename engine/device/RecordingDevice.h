#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/IDevice.h"

namespace engine {

// A device for tests: writes down every call with its arguments, in order, and
// gives the scripted answers. Dialogs are kept, so a test plays the native
// side by calling their callbacks itself (from any frame, any number of times).
class RecordingDevice final : public IDevice {
public:
    struct Call {
        // The IDevice operation's name ("ShareText").
        std::string operation;
        // Its text arguments in the operation's order; booleans as "true"/"false".
        std::vector<std::string> arguments;

        bool operator==(const Call&) const = default;
    };

    // What the device answers.
    struct Answers {
        std::string advertisingId;
        std::string androidId;
        bool limitedAdTracking = false;
        bool openUrl = false;
        bool canOpenUrl = false;
        std::vector<std::string> sharedPreferences;
        std::optional<DeviceLocale> locale = DeviceLocale{"en", "US", "English (United States)"};
        bool hapticFeedbackAvailable = false;
        ScreenInsets safeAreaInsets;
    };
    Answers answers;

    // The operation throws NotSupportedException from now on, as a native
    // bridge whose method is missing; the call is still written down.
    void FailOn(std::string operation) { _failing.insert(std::move(operation)); }

    const std::vector<Call>& Calls() const { return _calls; }
    std::size_t Count(std::string_view operation) const;
    // The arguments of the latest call of the operation; empty when there was none.
    std::vector<std::string> LastArguments(std::string_view operation) const;
    const std::vector<DeviceAlert>& Alerts() const { return _alerts; }
    const std::vector<DevicePopup>& Popups() const { return _popups; }
    const std::vector<HapticCall>& HapticCalls() const { return _haptics; }
    void Clear();

    std::string AdvertisingId() override;
    std::string AndroidId() override;
    bool IsLimitedAdTrackingEnabled() override;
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
    void DismissCurrentPopup() override;
    std::vector<std::string> AllSharedPreferencesContents() override;
    void MoveAppToBackground() override;
    std::optional<DeviceLocale> DefaultLocale() override;
    bool IsHapticFeedbackAvailable() override;
    void Haptic(const HapticCall& call) override;
    ScreenInsets SafeAreaInsets() override;

private:
    void Record(std::string operation, std::vector<std::string> arguments = {});

    std::vector<Call> _calls;
    std::vector<DeviceAlert> _alerts;
    std::vector<DevicePopup> _popups;
    std::vector<HapticCall> _haptics;
    std::set<std::string, std::less<>> _failing;
};

}  // namespace engine
