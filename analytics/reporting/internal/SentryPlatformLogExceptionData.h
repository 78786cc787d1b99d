#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/reporting/StackCapture.h"
#include "analytics/reporting/models/SentryStackFrameModel.h"
#include "foundation/logging/ErrorReporter.h"

namespace Kelo::Reporting::Sentry::Internal {

// One crash report: what the reporting service receives for an exception.
//
// The reported exception is read, never changed: its data entries are copied,
// and the entries the reporter adds (the time, a fingerprint given with the
// report) travel with the report instead.
class SentryPlatformLogExceptionData {
public:
    static constexpr const char* NULL_DATA_STRING = "(null)";
    static constexpr int INNER_EXCEPTIONS_LIMIT = 5;
    static constexpr const char* INNER_EXCEPTION_TAG = "Inner Exception {0}";
    static constexpr const char* INNER_EXCEPTION_DATA_PREFIX = "inner_{0}_";

    using Frame = Models::SentryStackFrameModel;
    using DataEntries = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

    // Everything a report is made of beside the exception itself.
    struct Inputs {
        std::string logger;
        ErrorReporter::EventSeverityLevel level = ErrorReporter::EventSeverityLevel::Warning;
        // Empty: the exception's own type name.
        std::string exceptionType;
        std::vector<Frame> stackFrames;
        // Replaces a fingerprint stored on the exception.
        std::optional<std::vector<std::string>> fingerprint;
        // Appended after the exception's own data entries.
        DataEntries extraData;
    };

    // A handled exception, with frames from the stack captured where it was
    // reported (captured now when none is given).
    static SentryPlatformLogExceptionData Handled(
        const std::exception& exception, const std::optional<std::vector<CapturedFrame>>& stack,
        Inputs inputs);
    // Any report from given frames (the engine error line path).
    static SentryPlatformLogExceptionData ConfigureExceptionData(const std::exception& exception,
                                                                 Inputs inputs);

    // The exception's type name: an engine exception's own, else the class name.
    static std::string TypeNameOf(const std::exception& exception);

    std::vector<std::string> dataKeys;
    std::vector<std::string> dataValues;
    std::vector<std::string> exceptionDataModel;
    std::vector<std::string> stackFrameJson;
    std::vector<std::string> fingerprint;
    std::string message;
    std::string culprit;
    std::string culpritModule;
    std::string logger;
    ErrorReporter::EventSeverityLevel level = ErrorReporter::EventSeverityLevel::Warning;
    std::string exceptionType;
    std::vector<Frame> stackFrames;

private:
    void ProcessExceptionData(const std::exception& exception, const DataEntries& extraData);
    void AddDataEntries(const std::exception& exception, const std::string& prefix,
                        bool skipFingerprint);
};

}  // namespace Kelo::Reporting::Sentry::Internal
