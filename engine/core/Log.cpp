/*
 * Sends each log line to one replaceable sink and then raises an event for observers, whether or
 * not a sink is set. The sink and the event live in function-local statics shared by the whole
 * process. The scope classes build on these two: one swaps the sink and puts the earlier one back,
 * the other also subscribes to the event to record lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

std::shared_ptr<ILogSink>& CurrentSink() {
    static std::shared_ptr<ILogSink> sink = std::make_shared<ConsoleLogSink>();
    return sink;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    // Hold the sink while writing: a sink may replace itself.
    std::shared_ptr<ILogSink> sink = CurrentSink();
    if (sink)
        sink->Write(level, message);
    // The null tells observers that no exception object comes with this line.
    MessageReceived().Raise(level, message, nullptr);
}

void Log::Exception(const std::exception& exception, std::string_view context) {
    // With context "Load" and an exception saying "bad data" the line reads "Load: bad data";
    // without context it is just "bad data".
    std::string message = context.empty() ? std::string(exception.what())
                                          : std::string(context) + ": " + exception.what();
    std::shared_ptr<ILogSink> sink = CurrentSink();
    if (sink)
        sink->Write(LogLevel::Exception, message);
    MessageReceived().Raise(LogLevel::Exception, message, &exception);
}

void Log::SetSink(std::shared_ptr<ILogSink> sink) {
    CurrentSink() = std::move(sink);
}
std::shared_ptr<ILogSink> Log::Sink() {
    return CurrentSink();
}
void Log::ResetSink() {
    CurrentSink() = std::make_shared<ConsoleLogSink>();
}

Event<LogLevel, std::string_view, const std::exception*>& Log::MessageReceived() {
    static Event<LogLevel, std::string_view, const std::exception*> event;
    return event;
}

void ConsoleLogSink::Write(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so the precision passes its length to limit
    // what is read.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                 message.data());
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines) {
        if (line.level == level && line.message.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

std::size_t CaptureLogSink::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const auto& line : lines)
        count += line.level == level ? 1 : 0;
    return count;
}

// The earlier sink is saved in the initializer, before the body replaces it. Nested scopes must
// end in reverse order, or an outer one's sink comes back too late.
ScopedLogSink::ScopedLogSink(std::shared_ptr<ILogSink> sink) : _previous(Log::Sink()) {
    Log::SetSink(std::move(sink));
}

ScopedLogSink::~ScopedLogSink() {
    Log::SetSink(_previous);
}

namespace {

// A count instead of a flag, so captures can overlap: when one of two ends, it drops from 2 to 1
// and IsCapturing stays true.
int& LiveCaptures() {
    static int count = 0;
    return count;
}

}  // namespace

ScopedLogCapture::ScopedLogCapture()
    : _capture(std::make_shared<CaptureLogSink>()), _quiet(std::make_shared<NullLogSink>()) {
    // The handler holds the capture, not this scope, so a line raised while the
    // scope is being left cannot reach a dead object.
    _subscription = Log::MessageReceived().Add(
        [capture = _capture](LogLevel level, std::string_view message, const std::exception*) {
            capture->Write(level, message);
        });
    ++LiveCaptures();
}

ScopedLogCapture::~ScopedLogCapture() {
    --LiveCaptures();
    // Unsubscribing happens in the body, so recording has ended by the time the _quiet member is
    // destroyed and restores the earlier sink.
    Log::MessageReceived().Remove(_subscription);
}

bool ScopedLogCapture::IsCapturing() {
    return LiveCaptures() > 0;
}

}  // namespace engine
