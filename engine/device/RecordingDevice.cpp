/*
 * Stands in for a device by logging calls and returning values from `answers`. Each operation goes
 * through Record first, which appends to the log and throws if that operation was marked to fail.
 * Only after that does it return its scripted answer or keep the dialog or haptic call it was
 * given. Tests then read the log through Count and LastArguments, or the kept objects through
 * their accessors.
 */
#include "engine/device/RecordingDevice.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {
std::string Text(bool value) {
    return value ? "true" : "false";
}
}  // namespace

// The name passed here is the key that FailOn, Count and LastArguments match exactly, so it must
// be spelled the same in all of them.
void RecordingDevice::Record(std::string operation, std::vector<std::string> arguments) {
    const bool fails = _failing.count(operation) != 0;
    // Logged before the throw, so a failed attempt still counts: after FailOn("OpenUrl"), one
    // OpenUrl call throws and Count("OpenUrl") gives 1. `operation` is copied, not moved, because
    // the message below still needs it.
    _calls.push_back({operation, std::move(arguments)});
    if (fails)
        throw NotSupportedException("RecordingDevice: " + operation + " is not available");
}

std::size_t RecordingDevice::Count(std::string_view operation) const {
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(),
                      [&](const Call& call) { return call.operation == operation; }));
}

std::vector<std::string> RecordingDevice::LastArguments(std::string_view operation) const {
    // Walks from the newest call backwards, so the first match is the latest.
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it) {
        if (it->operation == operation)
            return it->arguments;
    }
    // An operation logged without arguments gives the same empty list; Count tells the two apart.
    return {};
}

// Forgets what was recorded but keeps `answers` and the operations marked by FailOn, so scripted
// behaviour carries on afterwards.
void RecordingDevice::Clear() {
    _calls.clear();
    _alerts.clear();
    _popups.clear();
    _haptics.clear();
}

std::string RecordingDevice::AdvertisingId() {
    Record("AdvertisingId");
    return answers.advertisingId;
}

std::string RecordingDevice::AndroidId() {
    Record("AndroidId");
    return answers.androidId;
}

bool RecordingDevice::IsLimitedAdTrackingEnabled() {
    Record("IsLimitedAdTrackingEnabled");
    return answers.limitedAdTracking;
}

void RecordingDevice::ShareText(const std::string& subject, const std::string& body,
                                const std::string& prompt) {
    Record("ShareText", {subject, body, prompt});
}

void RecordingDevice::ShareImage(const std::string& path, const std::string& subject,
                                 const std::string& body, const std::string& prompt) {
    Record("ShareImage", {path, subject, body, prompt});
}

void RecordingDevice::ShareFile(const std::string& path, const std::string& mimeType,
                                const std::string& subject, const std::string& body,
                                const std::string& prompt) {
    Record("ShareFile", {path, mimeType, subject, body, prompt});
}

bool RecordingDevice::OpenUrl(const std::string& url, const std::string& fallbackUrl) {
    Record("OpenUrl", {url, fallbackUrl});
    return answers.openUrl;
}

bool RecordingDevice::CanOpenUrl(const std::string& url) {
    Record("CanOpenUrl", {url});
    return answers.canOpenUrl;
}

void RecordingDevice::OpenStoreReviewPage(bool isAmazon) {
    Record("OpenStoreReviewPage", {Text(isAmazon)});
}

void RecordingDevice::ShowAlert(DeviceAlert alert) {
    // Record copies the texts before the alert is moved away below. If it throws, the alert is
    // logged as a call but does not appear in Alerts().
    Record("ShowAlert", {alert.title, alert.message, alert.positiveText, alert.negativeText,
                         Text(alert.isDismissible)});
    _alerts.push_back(std::move(alert));
}

void RecordingDevice::ShowPopup(DevicePopup popup) {
    Record("ShowPopup", {popup.title, popup.message, popup.buttonText, Text(popup.isDismissible)});
    _popups.push_back(std::move(popup));
}

void RecordingDevice::DismissCurrentPopup() {
    Record("DismissCurrentPopup");
}

std::vector<std::string> RecordingDevice::AllSharedPreferencesContents() {
    Record("AllSharedPreferencesContents");
    return answers.sharedPreferences;
}

void RecordingDevice::MoveAppToBackground() {
    Record("MoveAppToBackground");
}

std::optional<DeviceLocale> RecordingDevice::DefaultLocale() {
    Record("DefaultLocale");
    return answers.locale;
}

bool RecordingDevice::IsHapticFeedbackAvailable() {
    Record("IsHapticFeedbackAvailable");
    return answers.hapticFeedbackAvailable;
}

void RecordingDevice::Haptic(const HapticCall& call) {
    Record("Haptic", {call.function, call.argument});
    // Reached only when Record did not throw, so HapticCalls() leaves out failed attempts that
    // Calls() still shows.
    _haptics.push_back(call);
}

ScreenInsets RecordingDevice::SafeAreaInsets() {
    Record("SafeAreaInsets");
    return answers.safeAreaInsets;
}

}  // namespace engine
