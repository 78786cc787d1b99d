#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/collections/OrderedMap.h"

class IErrorReporter;

// The registry of error reporters. Every handled exception, breadcrumb and user
// record the game reports goes to each registered reporter in registration
// order; while none is registered a DummyReporter stands in and only writes to
// the engine log. Reporters are never removed.
//
// An exception caught by the engine's guard (an update, a routine step, a tween
// callback) reaches the registered reporters as a handled exception: the
// registry listens to the engine log for it.
//
// The operations return nothing and change nothing else, so callers may report
// from anywhere, with or without a reporter. An exception thrown by a reporter
// reaches the caller, and the reporters after it miss that report.
class ErrorReporter {
public:
    ErrorReporter() = delete;

    enum class EventSeverityLevel : int { Fatal = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };
    enum class BreadcrumbSeverityLevel : int {
        Critical = 0,
        Error = 1,
        Warning = 2,
        Info = 3,
        Debug = 4
    };
    enum class BreadcrumbType : int { Default = 0, HTTP = 1, Navigation = 2, User = 3 };

    // Texts that group reports at the crash-reporting service.
    using Fingerprint = std::vector<std::string>;
    // A JSON object of extra breadcrumb facts, or null for none.
    using BreadcrumbData = nlohmann::ordered_json;
    using UserExtras = KeloUtilities::OrderedMap<std::string, std::string>;
    using ReporterList = std::vector<std::shared_ptr<IErrorReporter>>;

    class DummyReporter;

    // Breadcrumbs quote at most this many characters of stored or received text.
    static constexpr std::size_t MAX_STORED_TEXT_IN_BREADCRUMB = 200;

    // The registered reporters, or the dummy (with a warning) while none is.
    static const ReporterList& CurrentReporters();
    // Registers a reporter, unless one of exactly the same class already is.
    static void AddCurrentReporter(std::shared_ptr<IErrorReporter> newReporter);
    // Unregisters that reporter (an app that closes takes its reporter along).
    static void RemoveCurrentReporter(const IErrorReporter& reporter);

    static void LogHandledException(const std::exception& e);
    static void LogHandledException(const std::exception& e, const Fingerprint& fingerprint);
    static void LogHandledException(const std::exception& e, EventSeverityLevel eventSeverityLevel);
    static void LogHandledException(const std::exception& e, EventSeverityLevel eventSeverityLevel,
                                    const Fingerprint& fingerprint);
    static void SetMaxBreadcrumbs(int maxBreadcrumbs);
    static void LeaveBreadcrumb(const std::string& breadcrumb);
    static void LeaveBreadcrumb(
        const std::string& category, const std::string& breadcrumb,
        BreadcrumbSeverityLevel severitylevel = BreadcrumbSeverityLevel::Info,
        BreadcrumbType type = BreadcrumbType::Default, const BreadcrumbData& data = nullptr);
    static void SetUser(const std::string& id,
                        const std::optional<std::string>& email = std::nullopt,
                        const std::optional<std::string>& username = std::nullopt,
                        const std::optional<UserExtras>& extras = std::nullopt);

    // `storedText` cut to MAX_STORED_TEXT_IN_BREADCRUMB characters (whole UTF-8
    // characters), for breadcrumbs about stored values that failed to parse: a
    // corrupt value can be large, and the crash reporter is no place for all of it.
    static std::string StoredTextForBreadcrumb(std::string_view storedText);

    // Tests: forgets every registered reporter.
    static void ResetForTesting();
};
