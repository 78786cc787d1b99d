#pragma once

#include <exception>
#include <optional>
#include <string>

#include "foundation/logging/ErrorReporter.h"

// A destination of error reports (the crash reporter). The exception is passed
// as the caller made it, with its dynamic type: its data entries are read with
// engine::ExceptionData::Of.
class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;

    // An exception that was caught, or made without being thrown.
    virtual void LogHandledException(const std::exception& e) = 0;
    virtual void LogHandledException(const std::exception& e,
                                     const ErrorReporter::Fingerprint& fingerprint) = 0;
    virtual void LogHandledException(const std::exception& e,
                                     ErrorReporter::EventSeverityLevel eventSeverityLevel) = 0;
    virtual void LogHandledException(const std::exception& e,
                                     ErrorReporter::EventSeverityLevel eventSeverityLevel,
                                     const ErrorReporter::Fingerprint& fingerprint) = 0;
    virtual void SetMaxBreadcrumbs(int maxBreadcrumbs) = 0;
    virtual void LeaveBreadcrumb(const std::string& breadcrumb) = 0;
    virtual void LeaveBreadcrumb(const std::string& category, const std::string& breadcrumb,
                                 ErrorReporter::BreadcrumbSeverityLevel breadcrumbSeverityLevel,
                                 ErrorReporter::BreadcrumbType type,
                                 const ErrorReporter::BreadcrumbData& data) = 0;
    virtual void SetUser(const std::string& id, const std::optional<std::string>& email,
                         const std::optional<std::string>& username,
                         const std::optional<ErrorReporter::UserExtras>& extras) = 0;
};
