/*
 * Provides a fallback reporter that the registry keeps in a separate list and hands out while no
 * other is registered. It implements the same interface as the others, so the dispatch loop needs
 * no special case for an empty list. It has no data members, and its overrides share one reminder
 * helper.
 */
#pragma once

#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/IErrorReporter.h"

// Stands in while no reporter is registered: every report becomes a reminder on
// the engine log, breadcrumbs and the user record also their own text.
class ErrorReporter::DummyReporter final : public IErrorReporter {
public:
    static constexpr const char* REMINDER_MESSAGE = "Hey, you should set up an Error Reporter";

    // The exception's own text is not logged by this or the other overloads; the reminder is all
    // that appears.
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

private:
    // Static because the reminder depends on no instance state.
    static void Remind();
};
