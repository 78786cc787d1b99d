#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

// Where log lines end up. The sink can be replaced at any time (a release build
// replaces it with one that discards everything).
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The engine log. Every line goes to the current sink; MessageReceived is raised
// for every line whatever the sink, so observers (crash reporting) see them all.
class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // An exception caught by the engine; `context` says where it was caught.
    static void Exception(const std::exception& exception, std::string_view context = {});

    static void Write(LogLevel level, std::string_view message);

    static void SetSink(std::shared_ptr<ILogSink> sink);
    static std::shared_ptr<ILogSink> Sink();
    // Back to the console sink the process starts with.
    static void ResetSink();

    // (level, message, exception or null) for every line written.
    static Event<LogLevel, std::string_view, const std::exception*>& MessageReceived();
};

// Writes to standard error.
class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Discards everything.
class NullLogSink final : public ILogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// Keeps every line, for tests.
class CaptureLogSink final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    void Write(LogLevel level, std::string_view message) override {
        lines.push_back({level, std::string(message)});
    }
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};

// Installs `sink` as the log's sink for the lifetime of the scope and restores
// the one before.
class ScopedLogSink {
public:
    explicit ScopedLogSink(std::shared_ptr<ILogSink> sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    std::shared_ptr<ILogSink> _previous;
};

// Keeps every line written while the scope lives, for tests, and keeps the
// console quiet meanwhile. Lines are taken from Log::MessageReceived, not from
// the sink, so the capture sees them in every build type: a release build's
// logger swaps the sink for one that discards everything, which must silence
// the players' console but not the tests.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& operator*() { return *_capture; }
    CaptureLogSink* operator->() { return _capture.get(); }

    // True while any capture is alive: a line written then is one a test
    // expects and inspects.
    static bool IsCapturing();

private:
    std::shared_ptr<CaptureLogSink> _capture;
    ScopedLogSink _quiet;
    EventHandle _subscription = 0;
};

}  // namespace engine
