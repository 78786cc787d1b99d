/*
 * Turns a captured call stack or a stack text into report frames. A captured stack loses its
 * leading reporting and logging frames and the rest is converted one by one; a text is split into
 * lines, each tried against a pattern with a source location and then one without. Both paths give
 * a single placeholder frame rather than an empty list. The custom skip rules are loaded once, for
 * the first frame that needs them, and stay in a static state that ResetForTesting clears.
 */
#include "analytics/reporting/internal/SentryStackFrameConverter.h"

#include <regex>

#include "foundation/logging/KeloLog.h"

namespace Kelo::Reporting::Sentry::Internal {

namespace {

// The flag is separate from the optional, so an empty skipper counts as loaded and is not loaded
// again.
struct ConverterState {
    bool loaded = false;
    std::optional<SentryStackFrameSkipperConfigurationObject> skipper;
};

ConverterState& State() {
    static ConverterState state;
    return state;
}

const std::optional<SentryStackFrameSkipperConfigurationObject>& Skipper() {
    ConverterState& state = State();
    if (!state.loaded) {
        // Set before Load, so a load that throws is not repeated: later calls go on with an empty
        // skipper.
        state.loaded = true;
        state.skipper = SentryStackFrameSkipperConfigurationObject::Load();
    }
    return state.skipper;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The engine's logging types and the runtime's plumbing between a log call and
// its listeners (event dispatch, std::function) never name the culprit.
bool IsEngineLogClass(const std::string& declaringClass) {
    return declaringClass == "engine.Log" || declaringClass == "engine.ILogSink" ||
           declaringClass == "engine.Application" || StartsWith(declaringClass, "engine.Event<") ||
           StartsWith(declaringClass, "std.") || declaringClass == "std" ||
           StartsWith(declaringClass, "boost.");
}

// For "Game.Shop.Buy (int) (at src/game/Shop.cpp:42)" the groups are "Game.Shop.", "Buy (int)",
// "Shop.cpp" and "42". The path needs a folder before the file name, so "(at Shop.cpp:42)" does
// not match.
const std::regex& LocatedPattern() {
    static const std::regex pattern(
        R"(\s*((?:\S+\.)*)(\S+\s*\(.*\))\s+\(at\s+\/?[^\r\n\f]+\/([^\r\n\f]+\..*):(\d+)\))");
    return pattern;
}

const std::regex& UnlocatedPattern() {
    static const std::regex pattern(R"(\s*((?:\S+\.)*)(\S+\s*\(.*\)))");
    return pattern;
}

// The only match of the pattern in the line, or nothing when it has none or
// several.
std::optional<std::smatch> SingleMatch(const std::string& line, const std::regex& pattern) {
    auto begin = std::sregex_iterator(line.begin(), line.end(), pattern);
    const auto end = std::sregex_iterator();
    if (begin == end)
        return std::nullopt;
    // The match holds iterators into the line, so the caller's string must outlive it.
    std::smatch first = *begin;
    if (++begin != end)
        return std::nullopt;
    return first;
}

std::string WithoutTrailingPoint(std::string path) {
    if (!path.empty() && path.back() == '.')
        path.pop_back();
    return path;
}

// Gives 0 for a number an int cannot hold: "3000000000" fails the range check or makes stol throw,
// depending on the width of long.
int LineNumber(const std::string& digits) {
    try {
        const long value = std::stol(digits);
        if (value < 0 || value > 2147483647L)
            return 0;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

std::vector<SentryStackFrameConverter::Frame> SentryStackFrameConverter::PlaceholderFrames() {
    return {Frame{"SentryVireo", "Vireo was unable to provide a stacktrace for this exception.",
                  "DummyStackFrame", 0}};
}

bool SentryStackFrameConverter::IsSentryStackFrame(const CapturedFrame& frame) {
    // The point after the namespace keeps a sibling such as "Kelo.Reporting.SentryTools" from
    // counting as the reporter.
    return frame.declaringClass == SENTRY_NAMESPACE ||
           StartsWith(frame.declaringClass, std::string(SENTRY_NAMESPACE) + ".") ||
           StartsWith(frame.declaringClass, "Kelo.Reporting.StackCapture");
}

bool SentryStackFrameConverter::IsVireoLoggerStackFrame(const CapturedFrame& frame) {
    return IsEngineLogClass(frame.declaringClass);
}

bool SentryStackFrameConverter::IsCustomFrameToSkip(const CapturedFrame& frame) {
    const auto& skipper = Skipper();
    return skipper && skipper->MatchesClassAndMethod(frame.declaringClass, frame.function);
}

// Cuts only the leading run: of engine.Log, std.function, Game.Shop, std.function, the first two
// go and the last stays, as long as no custom rule matches Game.Shop. The custom rules are tested
// last, so they are loaded only when a frame passes the fixed checks.
std::vector<CapturedFrame> SentryStackFrameConverter::WithoutTopPlumbing(
    const std::vector<CapturedFrame>& stack) {
    std::size_t first = 0;
    while (first < stack.size() &&
           (IsSentryStackFrame(stack[first]) || IsVireoLoggerStackFrame(stack[first]) ||
            IsCustomFrameToSkip(stack[first])))
        ++first;
    return {stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end()};
}

std::vector<SentryStackFrameConverter::Frame>
SentryStackFrameConverter::SentryStackFramesFromStackTrace(
    const std::optional<std::vector<CapturedFrame>>& stackTrace) {
    try {
        // Only an absent stack is captured here; one that is given but empty ends as the
        // placeholder.
        const std::vector<CapturedFrame> kept =
            WithoutTopPlumbing(stackTrace ? *stackTrace : StackCapture::Current());
        if (kept.empty())
            return PlaceholderFrames();
        std::vector<Frame> frames;
        frames.reserve(kept.size());
        for (const auto& frame : kept)
            frames.push_back(Frame::FromManagedStackFrame(frame));
        return frames;
    } catch (const std::exception& error) {
        // Logged as a warning, not an error: an error line here would come back
        // to the reporter as a report of its own.
        KeloLog::Warning(LOG_TAG, error.what());
        return PlaceholderFrames();
    }
}

std::vector<SentryStackFrameConverter::Frame> SentryStackFrameConverter::ParseStackTraceString(
    const std::string& stackTrace) {
    std::vector<Frame> frames;
    std::size_t start = 0;
    while (start < stackTrace.size()) {
        // Between the two characters of a "\r\n" ending lies an empty piece, which the end > start
        // test skips.
        std::size_t end = stackTrace.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = stackTrace.size();
        if (end > start) {
            const auto frame = PlatformParseStackFrameString(stackTrace.substr(start, end - start));
            if (frame && !StartsWith(frame->declaringClass, SENTRY_NAMESPACE))
                frames.push_back(*frame);
        }
        start = end + 1;
    }
    return frames.empty() ? PlaceholderFrames() : frames;
}

std::optional<SentryStackFrameConverter::Frame>
SentryStackFrameConverter::PlatformParseStackFrameString(const std::string& stackFrame) {
    // Tried first because the plain pattern can match such a line too, but would leave the
    // location inside the function text. Size 5 is the whole match and four groups.
    if (const auto located = SingleMatch(stackFrame, LocatedPattern());
        located && located->size() == 5) {
        return Frame{(*located)[3].str(), (*located)[2].str(),
                     WithoutTrailingPoint((*located)[1].str()), LineNumber((*located)[4].str())};
    }
    if (const auto plain = SingleMatch(stackFrame, UnlocatedPattern()); plain && plain->size() == 3)
        return Frame{"", (*plain)[2].str(), WithoutTrailingPoint((*plain)[1].str()), 0};
    return std::nullopt;
}

void SentryStackFrameConverter::ResetForTesting() {
    State() = ConverterState{};
}

}  // namespace Kelo::Reporting::Sentry::Internal
