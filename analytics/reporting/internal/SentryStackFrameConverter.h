#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/reporting/StackCapture.h"
#include "analytics/reporting/config/SentryStackFrameSkipperConfigurationObject.h"
#include "analytics/reporting/models/SentryStackFrameModel.h"

namespace Kelo::Reporting::Sentry::Internal {

// Turns call stacks, captured or as stack text, into report frames, leaving
// out the reporter's own frames and those of the logging plumbing above the
// code that reported.
class SentryStackFrameConverter {
public:
    using Frame = Models::SentryStackFrameModel;

    static constexpr const char* SENTRY_NAMESPACE = "Kelo.Reporting.Sentry";
    static constexpr const char* SENTRY_INTERNAL_NAMESPACE = "Kelo.Reporting.Sentry.Internal";
    static constexpr const char* LOG_TAG = "SentryStackFrameConverter";

    SentryStackFrameConverter() = delete;

    // One frame that says no stack was available.
    static std::vector<Frame> PlaceholderFrames();

    // Frames of a captured stack (captured now when none is given), innermost
    // first, from the first frame that is not reporting or logging plumbing.
    static std::vector<Frame> SentryStackFramesFromStackTrace(
        const std::optional<std::vector<CapturedFrame>>& stackTrace = std::nullopt);
    // The same frames before conversion, for building a stack text.
    static std::vector<CapturedFrame> WithoutTopPlumbing(const std::vector<CapturedFrame>& stack);

    // Frames of a stack text, one frame per line; the reporter's own lines are
    // dropped. No frame: the placeholder.
    static std::vector<Frame> ParseStackTraceString(const std::string& stackTrace);
    // One line of stack text, or nothing when it is not a frame.
    static std::optional<Frame> PlatformParseStackFrameString(const std::string& stackFrame);

    static bool IsSentryStackFrame(const CapturedFrame& frame);
    static bool IsVireoLoggerStackFrame(const CapturedFrame& frame);
    static bool IsCustomFrameToSkip(const CapturedFrame& frame);

    // Tests: the skipper asset is read again on next use.
    static void ResetForTesting();
};

}  // namespace Kelo::Reporting::Sentry::Internal
