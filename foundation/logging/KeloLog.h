#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/extensions/NullValue.h"
#include "foundation/text/TextForm.h"

// The game's logger: tagged lines "[tag] text" on the engine log, with a list of
// tags to drop.
//
// Its first use decides what the engine log prints from then on. A release build
// swaps the engine's sink for DefaultLogger, which discards every line, the
// game's own and those written to the engine log directly; a developer's build
// keeps its console. Either way the sink found at first use stays reachable
// through VireoLogHandler, and observers of Log::MessageReceived (the crash
// reporter) still see every line.
class KeloLog {
public:
    KeloLog() = delete;

    // A sink that discards everything. Derived loggers (one that keeps the lines
    // of the current run) override Write.
    class DefaultLogger : public engine::ILogSink {
    public:
        void Write(engine::LogLevel, std::string_view) override {}
    };

#ifdef NDEBUG
    static constexpr bool SILENCES_ENGINE_LOG = true;
#else
    static constexpr bool SILENCES_ENGINE_LOG = false;
#endif

    // Tag and text may be texts or any values with a text form; a null value
    // (a null pointer, an empty optional) is written as empty text.
    template <typename TTag, typename TText>
    static void Log(const TTag& tag, const TText& logStr) {
        Write(engine::LogLevel::Info, TextOf(tag), TextOf(logStr));
    }
    template <typename TTag, typename TText>
    static void Warning(const TTag& tag, const TText& logStr) {
        Write(engine::LogLevel::Warning, TextOf(tag), TextOf(logStr));
    }
    template <typename TTag, typename TText>
    static void Error(const TTag& tag, const TText& logStr) {
        Write(engine::LogLevel::Error, TextOf(tag), TextOf(logStr));
    }

    // Lines with any of these tags are dropped from now on. Tags compare by their
    // text forms.
    template <typename... TTags>
    static void AddTagsToIgnore(const TTags&... tags) {
        (AddTagToIgnore(TextOf(tags)), ...);
    }

    // Installs `newLogHandler` as the engine's sink; null changes nothing.
    static void Init(std::shared_ptr<engine::ILogSink> newLogHandler = nullptr);

    // The engine sink that was installed when KeloLog was first used.
    static std::shared_ptr<engine::ILogSink> VireoLogHandler();

    // "[tag] text".
    static std::string Format(std::string_view tag, std::string_view logStr);

    // Tests: undoes the first use (the saved sink goes back, the ignore list is
    // emptied) and sets whether the next first use silences the engine log.
    static void ResetForTesting(bool silenceOnFirstUse = SILENCES_ENGINE_LOG);

private:
    template <typename T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_array_v<T>) {
            return std::string(value);
        } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
            return value ? std::string(value) : std::string();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (KeloUtilities::Nullable<T>) {
            return KeloUtilities::IsNullValue(value) ? std::string()
                                                     : KeloUtilities::TextForm::Of(value);
        } else {
            return KeloUtilities::TextForm::Of(value);
        }
    }

    static void AddTagToIgnore(std::string tag);
    static void Write(engine::LogLevel level, std::string_view tag, std::string_view logStr);
};
