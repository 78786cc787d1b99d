/*
 * Writes tagged lines to the engine log unless their tag is on the ignore list. Writing, ignoring
 * a tag, installing a sink and asking for the saved one all pass through Initialised, so the
 * engine's sink is captured before this code can replace it.
 */
#include "foundation/logging/KeloLog.h"

#include <algorithm>
#include <utility>

namespace {

struct KeloLogState {
    bool initialised = false;
    bool silenceOnFirstUse = KeloLog::SILENCES_ENGINE_LOG;
    std::vector<std::string> tagsToIgnore;
    std::shared_ptr<engine::ILogSink> vireoLogHandler;
};

// Built on the first call, so logging from another file's static initialiser finds a ready state.
KeloLogState& State() {
    static KeloLogState state;
    return state;
}

// The first use: remember the engine's sink, and in a release build replace it
// with one that discards everything.
KeloLogState& Initialised() {
    KeloLogState& state = State();
    if (!state.initialised) {
        state.initialised = true;
        state.tagsToIgnore.clear();
        // Must precede the swap, or the discarding sink would be the one saved.
        state.vireoLogHandler = engine::Log::Sink();
        if (state.silenceOnFirstUse)
            engine::Log::SetSink(std::make_shared<KeloLog::DefaultLogger>());
    }
    return state;
}

}  // namespace

void KeloLog::Write(engine::LogLevel level, std::string_view tag, std::string_view logStr) {
    const KeloLogState& state = Initialised();
    const auto& ignored = state.tagsToIgnore;
    if (std::find(ignored.begin(), ignored.end(), tag) != ignored.end())
        return;
    engine::Log::Write(level, Format(tag, logStr));
}

std::string KeloLog::Format(std::string_view tag, std::string_view logStr) {
    std::string line;
    line.reserve(tag.size() + logStr.size() + 3);
    line += '[';
    line += tag;
    line += "] ";
    line += logStr;
    return line;
}

void KeloLog::AddTagToIgnore(std::string tag) {
    Initialised().tagsToIgnore.push_back(std::move(tag));
}

void KeloLog::Init(std::shared_ptr<engine::ILogSink> newLogHandler) {
    // Needed even though its result is unused: it saves the current sink before the new one
    // replaces it.
    Initialised();
    if (newLogHandler)
        engine::Log::SetSink(std::move(newLogHandler));
}

std::shared_ptr<engine::ILogSink> KeloLog::VireoLogHandler() {
    return Initialised().vireoLogHandler;
}

void KeloLog::ResetForTesting(bool silenceOnFirstUse) {
    KeloLogState& state = State();
    if (state.initialised && state.vireoLogHandler)
        engine::Log::SetSink(state.vireoLogHandler);
    // Resets every field, so the flag has to be set afterwards.
    state = KeloLogState{};
    state.silenceOnFirstUse = silenceOnFirstUse;
}
