/*
 * Answers every report with the same warning on the engine log and, for breadcrumbs and user
 * records, follows it with an info line holding their text. Nothing is stored between calls, so a
 * report leaves no trace beyond the log. The registry warns about its empty list before it
 * dispatches here, so one exception reported through it yields two warnings.
 */
#include "foundation/logging/DummyReporter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "foundation/text/FormatUtil.h"

void ErrorReporter::DummyReporter::Remind() {
    engine::Log::Warning(REMINDER_MESSAGE);
}

void ErrorReporter::DummyReporter::LogHandledException(const std::exception&) {
    Remind();
}

// The fingerprint is dropped, since the log does no grouping.
void ErrorReporter::DummyReporter::LogHandledException(const std::exception&,
                                                       const ErrorReporter::Fingerprint&) {
    Remind();
}

void ErrorReporter::DummyReporter::LogHandledException(const std::exception&,
                                                       ErrorReporter::EventSeverityLevel) {
    Remind();
}

void ErrorReporter::DummyReporter::LogHandledException(const std::exception&,
                                                       ErrorReporter::EventSeverityLevel,
                                                       const ErrorReporter::Fingerprint&) {
    Remind();
}

// No breadcrumbs are kept here, so the limit has nothing to act on and is ignored.
void ErrorReporter::DummyReporter::SetMaxBreadcrumbs(int) {
    Remind();
}

void ErrorReporter::DummyReporter::LeaveBreadcrumb(const std::string& breadcrumb) {
    Remind();
    engine::Log::Info("[BREADCRUMB] " + breadcrumb);
}

// Only the text reaches the log; category, severity, type and data are dropped, so the line looks
// the same as one from the single-argument overload.
void ErrorReporter::DummyReporter::LeaveBreadcrumb(const std::string&,
                                                   const std::string& breadcrumb,
                                                   ErrorReporter::BreadcrumbSeverityLevel,
                                                   ErrorReporter::BreadcrumbType,
                                                   const ErrorReporter::BreadcrumbData&) {
    Remind();
    engine::Log::Info("[BREADCRUMB] " + breadcrumb);
}

void ErrorReporter::DummyReporter::SetUser(const std::string& id,
                                           const std::optional<std::string>& email,
                                           const std::optional<std::string>& username,
                                           const std::optional<ErrorReporter::UserExtras>& extras) {
    Remind();
    // Missing values are written as empty text, missing extras too.
    const std::string extrasText =
        extras ? KeloUtilities::FormatUtil::FormatForLogging(*extras) : std::string();
    // With an id of 42 and nothing else, the line starts "[USER] 42, Email: ," and the remaining
    // labels are followed by empty text.
    engine::Log::Info(fmt::format("[USER] {0}, Email: {1}, Usermane: {2}, Extras: {3}", id,
                                  email.value_or(""), username.value_or(""), extrasText));
}
