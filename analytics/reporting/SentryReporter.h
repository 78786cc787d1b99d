#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/reporting/CrashReportSettings.h"
#include "analytics/reporting/CrashReportStore.h"
#include "analytics/reporting/CrashReportUploader.h"
#include "analytics/reporting/config/SentryExceptionIgnoreConfigurationObject.h"
#include "analytics/reporting/config/SentryUnhandledExceptionGroupingConfigurationObject.h"
#include "analytics/reporting/internal/SentryPlatformLogExceptionData.h"
#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/logging/IErrorReporter.h"

namespace Kelo::Reporting::Sentry {

// The game's crash reporter. Handled exceptions and the engine's error lines
// become crash reports with frames, a culprit, a grouping fingerprint, the
// recent breadcrumbs and the user; each report is kept in a local store and,
// when an endpoint is configured, sent to it.
//
// It never throws into the code that reported, and what it logs while making
// a report does not come back to it as another report. Secret carriers (tokens,
// keys, signatures) are masked before a report is stored.
class SentryReporter : public IErrorReporter {
public:
    static constexpr const char* LOG_TAG = "SentryVireo";
    static constexpr const char* EXCEPTION_TIME_KEY = "kelo.reporting.sentry.exception_time";
    static constexpr const char* HANDLED_EXCEPTION_LOGGER_NAME = "handled_vireo_exception";
    static constexpr const char* UNHANDLED_EXCEPTION_LOGGER_NAME = "unhandled_vireo_exception";
    static constexpr const char* CUSTOM_UNHANDLED_EXCEPTION_GROUPINGS_RESOURCE_PATH =
        "SentryUnhandledExceptionGroupingConfigurationObject";
    static constexpr const char* CUSTOM_HANDLED_IGNORED_EXCEPTIONS_RESOURCE_PATH =
        "SentryHandledExceptionIgnoreConfigurationObject";
    static constexpr const char* CUSTOM_UNHANDLED_IGNORED_EXCEPTIONS_RESOURCE_PATH =
        "SentryUnhandledExceptionIgnoreConfigurationObject";
    static constexpr const char* LIFECYCLE_BREADCRUMB_RECORDER_PREFAB_RESOURCE =
        "LifecycleBreadcrumbRecorder";
    static constexpr const char* NULL_BREADCRUMB = "[NULL]";
    static constexpr int DEFAULT_MAX_BREADCRUMBS = 100;

    // Stands for an engine error line that names no exception type.
    class UncaughtVireoException : public engine::Exception {
    public:
        UncaughtVireoException()
            : engine::Exception("Exception of type 'UncaughtVireoException' was thrown.") {}
        explicit UncaughtVireoException(const std::string& message) : engine::Exception(message) {}
        const char* TypeName() const noexcept override { return "UncaughtVireoException"; }
    };

    // Loads the grouping and ignore assets (NullReferenceException when one is
    // missing, as they are required content), makes the lifecycle breadcrumb
    // recorder when an application runs, and listens to the engine log.
    explicit SentryReporter(CrashReportSettings settings);
    // The game's reporter: settings from the data folder and the environment;
    // reports kept from an earlier run are sent at once when an endpoint is set.
    static std::shared_ptr<SentryReporter> ForDataFolder(const std::filesystem::path& dataFolder);
    ~SentryReporter() override;
    SentryReporter(const SentryReporter&) = delete;
    SentryReporter& operator=(const SentryReporter&) = delete;

    void LogHandledException(const std::exception& e) override;
    void LogHandledException(const std::exception& e,
                             const ErrorReporter::Fingerprint& fingerprint) override;
    void LogHandledException(const std::exception& e,
                             ErrorReporter::EventSeverityLevel eventSeverityLevel) override;
    void LogHandledException(const std::exception& e,
                             ErrorReporter::EventSeverityLevel eventSeverityLevel,
                             const ErrorReporter::Fingerprint& fingerprint) override;
    void SetMaxBreadcrumbs(int maxBreadcrumbs) override;
    void LeaveBreadcrumb(const std::string& breadcrumb) override;
    void LeaveBreadcrumb(const std::string& category, const std::string& breadcrumb,
                         ErrorReporter::BreadcrumbSeverityLevel breadcrumbSeverityLevel,
                         ErrorReporter::BreadcrumbType type,
                         const ErrorReporter::BreadcrumbData& data) override;
    void SetUser(const std::string& id, const std::optional<std::string>& email,
                 const std::optional<std::string>& username,
                 const std::optional<ErrorReporter::UserExtras>& extras) override;

    const SentryExceptionIgnoreConfigurationObject& IgnoredUnhandledExceptionConfiguration() const;
    const SentryExceptionIgnoreConfigurationObject& IgnoredHandledExceptionConfiguration() const;

    CrashReportStore& Store() { return _store; }
    // Sends what is stored (also done after every report).
    void SendPending();

    // The report body as stored and sent.
    nlohmann::ordered_json BodyOf(const Internal::SentryPlatformLogExceptionData& report) const;

    // Tests: the assets are read again by the next reporter.
    static void ResetForTesting();

private:
    struct Breadcrumb {
        std::string timestamp;
        std::string category;
        std::string message;
        std::string type;
        std::string level;
        nlohmann::ordered_json data;
    };
    struct User {
        std::string id, username, email;
        nlohmann::ordered_json extras = nlohmann::ordered_json::object();
    };

    void ReportHandled(const std::exception& e, ErrorReporter::EventSeverityLevel level,
                       std::optional<ErrorReporter::Fingerprint> fingerprint);
    void ApplicationOnLogMessageReceived(engine::LogLevel level, std::string_view condition,
                                         const std::exception* exception);
    void ReportUnhandled(const std::string& condition);
    void Submit(const Internal::SentryPlatformLogExceptionData& report);
    void LeaveBreadcrumbOfException(const Internal::SentryPlatformLogExceptionData& report);
    void AddBreadcrumb(Breadcrumb breadcrumb);
    Internal::SentryPlatformLogExceptionData::DataEntries AdditionalData() const;
    template <typename F>
    void Safely(const char* what, F&& step);

    CrashReportStore _store;
    std::unique_ptr<CrashReportUploader> _uploader;
    std::deque<Breadcrumb> _breadcrumbs;
    std::size_t _maxBreadcrumbs = DEFAULT_MAX_BREADCRUMBS;
    User _user;
    engine::EventHandle _logHandle = 0;
    // True while a report is being made: lines it logs are not reports.
    bool _reporting = false;
};

}  // namespace Kelo::Reporting::Sentry
