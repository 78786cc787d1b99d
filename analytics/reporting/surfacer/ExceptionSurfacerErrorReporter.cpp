/*
 * Takes handled exceptions and engine error lines into one queue and shows them as native alerts,
 * one at a time. QueueException gives each a fingerprint and drops it if that is silenced or
 * already queued; TryShowNextExceptionAlert then shows the front entry, which stays in the queue
 * until its alert is answered. The answer handlers clear _waitingForCallback, remove the entry and
 * lead to the next alert.
 */
#include "analytics/reporting/surfacer/ExceptionSurfacerErrorReporter.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/reporting/StackCapture.h"
#include "analytics/reporting/internal/SentryPlatformLogExceptionData.h"
#include "analytics/reporting/internal/SentryStackFrameConverter.h"
#include "analytics/reporting/surfacer/ExceptionSurfacer.h"
#include "analytics/reporting/surfacer/ExceptionSurfacerLogger.h"
#include "foundation/device/AndroidDeviceUtilities.h"
#include "foundation/device/ShareHelper.h"

namespace KeloUtilities {

using Kelo::Reporting::StackCapture;
using Kelo::Reporting::Sentry::Internal::SentryPlatformLogExceptionData;
using Kelo::Reporting::Sentry::Internal::SentryStackFrameConverter;

ExceptionSurfacerErrorReporter::ExceptionSurfacerErrorReporter(Share share)
    : _share(std::move(share)) {
    if (!ExceptionSurfacer::IsAvailable())
        throw engine::NotSupportedException("The exception surfacer is for developer builds only.");
    if (!_share) {
        _share = [](const std::string& text, const std::string& subject, const std::string& prompt,
                    std::function<void()> then) {
            ShareHelper::ShareScreenshot(text, subject, prompt, std::move(then));
        };
    }
    // Subscribed last, when _share is set, since lines can arrive from here on. The handler keeps
    // a raw this, so the destructor has to remove it.
    _logHandle = engine::Log::MessageReceived().Add(
        [this](engine::LogLevel level, std::string_view message, const std::exception* exception) {
            ApplicationOnLogMessageReceived(level, message, exception);
        });
}

ExceptionSurfacerErrorReporter::~ExceptionSurfacerErrorReporter() {
    *_alive = false;
    engine::Log::MessageReceived().Remove(_logHandle);
}

void ExceptionSurfacerErrorReporter::LogHandledException(const std::exception& e) {
    QueueException(e, true);
}
// The given fingerprint is not used; like the severity in the overloads below, it has no effect on
// how alerts are grouped.
void ExceptionSurfacerErrorReporter::LogHandledException(const std::exception& e,
                                                         const ErrorReporter::Fingerprint&) {
    QueueException(e, true);
}
void ExceptionSurfacerErrorReporter::LogHandledException(const std::exception& e,
                                                         ErrorReporter::EventSeverityLevel) {
    QueueException(e, true);
}
void ExceptionSurfacerErrorReporter::LogHandledException(const std::exception& e,
                                                         ErrorReporter::EventSeverityLevel,
                                                         const ErrorReporter::Fingerprint&) {
    QueueException(e, true);
}

void ExceptionSurfacerErrorReporter::ApplicationOnLogMessageReceived(
    engine::LogLevel level, std::string_view condition, const std::exception* exception) {
    // Exceptions the engine caught come through the registry as handled ones.
    if (level == engine::LogLevel::Exception && exception)
        return;
    // An Exception line without an exception object passes this test and is queued like an error
    // line.
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception)
        return;
    // The line's own stack (where it was logged) tells one error line from another.
    const std::string stackText = StackCapture::TextOf(
        SentryStackFrameConverter::WithoutTopPlumbing(StackCapture::Current()));
    // The stack text alone is the fingerprint, so two different messages with the same stack text
    // count as one. An empty text falls back to type and message in QueueException.
    QueueException(UncaughtVireoException(std::string(condition)), false, stackText);
}

void ExceptionSurfacerErrorReporter::QueueException(const std::exception& exception,
                                                    bool wasHandled,
                                                    const std::string& fingerprint) {
    ExceptionInfo info{SentryPlatformLogExceptionData::TypeNameOf(exception), exception.what(),
                       wasHandled, fingerprint};
    // Type "IoError" and message "disk full" give "IoError: disk full".
    if (info.fingerprint.empty())
        info.fingerprint = info.type + ": " + info.message;
    if (std::find(_whiteListedExceptions.begin(), _whiteListedExceptions.end(), info.fingerprint) !=
        _whiteListedExceptions.end())
        return;
    // The front entry is compared too, so a repeat of the alert on screen is dropped.
    if (std::any_of(
            _exceptionQueue.begin(), _exceptionQueue.end(),
            [&](const ExceptionInfo& queued) { return queued.fingerprint == info.fingerprint; }))
        return;
    _exceptionQueue.push_back(std::move(info));
    TryShowNextExceptionAlert();
}

// A handled "No gold" reads "A handled exception has occured: No gold". Braces in the message are
// printed as they are, since it is an argument and not part of the format.
std::string ExceptionSurfacerErrorReporter::AlertMessage(const ExceptionInfo& info) const {
    return fmt::format(fmt::runtime(ALERT_MESSAGE_FORMAT),
                       info.wasHandled ? "A handled" : "An unhandled", info.message);
}

void ExceptionSurfacerErrorReporter::TryShowNextExceptionAlert() {
    if (_exceptionQueue.empty() || _waitingForCallback)
        return;
    // Raised before the call, so an exception queued while the alert is being opened only joins
    // the queue.
    _waitingForCallback = true;
    std::weak_ptr<bool> alive = _alive;
    // Wraps a handler so that it touches this only while the flag exists and is true. The
    // destructor sets it to false, and the weak pointer covers the time after the flag is freed.
    auto guarded = [this, alive](void (ExceptionSurfacerErrorReporter::*answer)()) {
        return [this, alive, answer] {
            if (const auto live = alive.lock(); live && *live)
                (this->*answer)();
        };
    };
    AndroidDeviceUtilities::ShowAlert(
        ALERT_TITLE, AlertMessage(_exceptionQueue.front()), ALERT_SHARE_BUTTON_TEXT,
        guarded(&ExceptionSurfacerErrorReporter::OnShare), ALERT_WHITELIST_BUTTON_TEXT,
        guarded(&ExceptionSurfacerErrorReporter::OnSilence), true,
        guarded(&ExceptionSurfacerErrorReporter::OnDismissed));
}

void ExceptionSurfacerErrorReporter::OnShare() {
    _waitingForCallback = false;
    if (_exceptionQueue.empty())
        return;
    const ExceptionInfo info = _exceptionQueue.front();
    _exceptionQueue.pop_front();
    // For an error line the fingerprint is its stack text, if there was one; for a handled
    // exception queued without a fingerprint it is the type and message.
    std::string text = "~~~~~ Exception ~~~~~\nMessage: " + info.message +
                       "\nStack Trace: " + info.fingerprint + "\n~~~~~~~~~~~~~~~~~~\n";
    // The session log is there only when the surfacer's logger is the sink;
    // otherwise the exception block goes alone.
    if (auto logger = std::dynamic_pointer_cast<ExceptionSurfacerLogger>(engine::Log::Sink()))
        text += logger->GetCurrentSessionLogString();
    std::weak_ptr<bool> alive = _alive;
    // Entries already queued wait for the share to finish, unless a new exception is queued first:
    // _waitingForCallback is already clear, so that one shows the next alert at once.
    _share(text, AlertMessage(info), ALERT_TITLE, [this, alive] {
        if (const auto live = alive.lock(); live && *live)
            TryShowNextExceptionAlert();
    });
}

void ExceptionSurfacerErrorReporter::OnSilence() {
    _waitingForCallback = false;
    if (!_exceptionQueue.empty()) {
        // Remembered in memory, by this reporter only. The queue holds a fingerprint once, so no
        // other entry needs removing.
        _whiteListedExceptions.push_back(_exceptionQueue.front().fingerprint);
        _exceptionQueue.pop_front();
    }
    TryShowNextExceptionAlert();
}

void ExceptionSurfacerErrorReporter::OnDismissed() {
    _waitingForCallback = false;
    if (!_exceptionQueue.empty()) {
        // The fingerprint is not remembered, so the same exception can raise an alert again.
        _exceptionQueue.pop_front();
        TryShowNextExceptionAlert();
    }
}

}  // namespace KeloUtilities
