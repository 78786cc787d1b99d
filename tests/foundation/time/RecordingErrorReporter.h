/*
 * Stands in for the real error reporters in tests and keeps what they would have been told.
 * Install makes it the registered reporter; after that, code under test reaches it through the
 * ErrorReporter calls, and the test reads or clears the public lists.
 */
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/IErrorReporter.h"

// Keeps the breadcrumbs and handled exceptions reported while it is installed.
class RecordingErrorReporter final : public IErrorReporter {
public:
    // Holds copies as text, since the reported exception may be gone by the time a test looks.
    struct Handled {
        std::string type;
        std::string message;
    };

    // Replaces every registered reporter with a fresh recorder.
    static std::shared_ptr<RecordingErrorReporter> Install() {
        // Must come before the new recorder is added, or it would be removed along with the
        // others.
        ErrorReporter::ResetForTesting();
        auto reporter = std::make_shared<RecordingErrorReporter>();
        ErrorReporter::AddCurrentReporter(reporter);
        return reporter;
    }

    // All overloads end in Record, so fingerprints and severity are not kept and tests cannot
    // check them.
    void LogHandledException(const std::exception& e) override { Record(e); }
    void LogHandledException(const std::exception& e, const ErrorReporter::Fingerprint&) override {
        Record(e);
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel) override {
        Record(e);
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel,
                             const ErrorReporter::Fingerprint&) override {
        Record(e);
    }
    // Ignored on purpose of counting: the list grows without a limit.
    void SetMaxBreadcrumbs(int) override {}
    void LeaveBreadcrumb(const std::string& breadcrumb) override {
        breadcrumbs.push_back(breadcrumb);
    }
    // Only the second string is kept; the first, the severity, the type and the data are dropped.
    void LeaveBreadcrumb(const std::string&, const std::string& breadcrumb,
                         ErrorReporter::BreadcrumbSeverityLevel, ErrorReporter::BreadcrumbType,
                         const ErrorReporter::BreadcrumbData&) override {
        breadcrumbs.push_back(breadcrumb);
    }
    void SetUser(const std::string&, const std::optional<std::string>&,
                 const std::optional<std::string>&,
                 const std::optional<ErrorReporter::UserExtras>&) override {}

    std::vector<std::string> breadcrumbs;
    std::vector<Handled> handled;

private:
    void Record(const std::exception& e) {
        // The cast gives null for exceptions outside engine::Exception, which are all recorded as
        // "std::exception" whatever their real type.
        const auto* typed = dynamic_cast<const engine::Exception*>(&e);
        handled.push_back({typed ? typed->TypeName() : "std::exception", e.what()});
    }
};
