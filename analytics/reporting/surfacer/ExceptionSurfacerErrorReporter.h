#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/logging/IErrorReporter.h"

namespace KeloUtilities {

// A developer build's error reporter that shows a native alert for each
// distinct handled exception and engine error line, offering to share it with
// the session log or to silence it. One alert at a time; the rest wait in a
// queue that holds each fingerprint once.
class ExceptionSurfacerErrorReporter : public IErrorReporter {
public:
    static constexpr const char* ALERT_TITLE = "Error Occured";
    static constexpr const char* ALERT_MESSAGE_FORMAT = "{0} exception has occured: {1}";
    static constexpr const char* ALERT_SHARE_BUTTON_TEXT = "Share";
    static constexpr const char* ALERT_WHITELIST_BUTTON_TEXT = "Silence";

    class UncaughtVireoException : public engine::Exception {
    public:
        UncaughtVireoException()
            : engine::Exception("Exception of type 'UncaughtVireoException' was thrown.") {}
        explicit UncaughtVireoException(const std::string& message) : engine::Exception(message) {}
        const char* TypeName() const noexcept override { return "UncaughtVireoException"; }
    };

    struct ExceptionInfo {
        std::string type;
        std::string message;
        bool wasHandled = true;
        std::string fingerprint;
    };

    // (text, subject, prompt, then): shares a screenshot with the text and runs
    // `then` when done. The default is ShareHelper::ShareScreenshot.
    using Share = std::function<void(const std::string&, const std::string&, const std::string&,
                                     std::function<void()>)>;

    // NotSupportedException in a release build.
    explicit ExceptionSurfacerErrorReporter(Share share = {});
    ~ExceptionSurfacerErrorReporter() override;
    ExceptionSurfacerErrorReporter(const ExceptionSurfacerErrorReporter&) = delete;
    ExceptionSurfacerErrorReporter& operator=(const ExceptionSurfacerErrorReporter&) = delete;

    void LogHandledException(const std::exception& e) override;
    void LogHandledException(const std::exception& e,
                             const ErrorReporter::Fingerprint& fingerprint) override;
    void LogHandledException(const std::exception& e,
                             ErrorReporter::EventSeverityLevel eventSeverityLevel) override;
    void LogHandledException(const std::exception& e,
                             ErrorReporter::EventSeverityLevel eventSeverityLevel,
                             const ErrorReporter::Fingerprint& fingerprint) override;
    void SetMaxBreadcrumbs(int) override {}
    void LeaveBreadcrumb(const std::string&) override {}
    void LeaveBreadcrumb(const std::string&, const std::string&,
                         ErrorReporter::BreadcrumbSeverityLevel, ErrorReporter::BreadcrumbType,
                         const ErrorReporter::BreadcrumbData&) override {}
    void SetUser(const std::string&, const std::optional<std::string>&,
                 const std::optional<std::string>&,
                 const std::optional<ErrorReporter::UserExtras>&) override {}

    // `fingerprint` empty: a handled exception is known by its type and
    // message (it carries no stack text of its own).
    void QueueException(const std::exception& exception, bool wasHandled,
                        const std::string& fingerprint = {});

    std::size_t QueuedCount() const { return _exceptionQueue.size(); }

private:
    void ApplicationOnLogMessageReceived(engine::LogLevel level, std::string_view condition,
                                         const std::exception* exception);
    void TryShowNextExceptionAlert();
    std::string AlertMessage(const ExceptionInfo& info) const;
    void OnShare();
    void OnSilence();
    void OnDismissed();

    Share _share;
    bool _waitingForCallback = false;
    std::deque<ExceptionInfo> _exceptionQueue;
    std::vector<std::string> _whiteListedExceptions;
    engine::EventHandle _logHandle = 0;
    // Lets an alert answered after the reporter is gone find that out.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace KeloUtilities
