/*
 * Keeps running stopwatches in one static map under their ids, together with a count of starts. A
 * start adds an entry, reads and logs look it up and leave it running, and a stop logs the time,
 * hands out a copy and erases the entry, so the id is free again. Looking up an unknown id does
 * not create an entry.
 */
#include "foundation/debug/StopwatchUtil.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "foundation/logging/KeloLog.h"

namespace {
constexpr const char* TAG = "STOPWATCH ";
}

StopwatchUtil::State& StopwatchUtil::GetState() {
    static State state;
    return state;
}

void StopwatchUtil::StartStopwatch(const std::string& timerID) {
    State& state = GetState();
    // An id that runs already keeps its first start time, and the count does not move.
    if (state.timers.count(timerID) != 0) {
        KeloLog::Log(TAG, "Stopwatch with id " + timerID + " already exists");
        return;
    }
    KeloLog::Log(TAG, timerID + " started at " +
                          KeloUtilities::TextForm::Of(engine::Time::RealtimeSinceStartup()));
    ++state.timerCount;
    state.timers.emplace(timerID, Stopwatch::StartNew());
}

std::string StopwatchUtil::StartStopwatch() {
    // Named after the count, but never after a stopwatch that runs already
    // (one started by name): the caller must get one of its own.
    const State& state = GetState();
    // After "1" is started by name the count is 1, so "1" is taken and the new id is "2"; the
    // count then becomes 2, and the next call gives "3".
    int number = state.timerCount;
    while (state.timers.count(std::to_string(number)) != 0)
        ++number;
    std::string id = std::to_string(number);
    StartStopwatch(id);
    return id;
}

void StopwatchUtil::GetElapsedTimeOnStopwatch(const std::string& stopwatchID,
                                              Stopwatch::TimeSpan& elapsedTime) {
    const State& state = GetState();
    auto found = state.timers.find(stopwatchID);
    elapsedTime =
        found == state.timers.end() ? Stopwatch::TimeSpan::zero() : found->second.Elapsed();
}

void StopwatchUtil::LogStopwatch(const std::string& stopwatchID, const std::string& message) {
    const State& state = GetState();
    auto found = state.timers.find(stopwatchID);
    if (found == state.timers.end()) {
        KeloLog::Log(TAG, "No stopwatch with id " + stopwatchID);
        return;
    }
    KeloLog::Log(TAG, fmt::format("{0} has run for {1}ms", stopwatchID,
                                  found->second.ElapsedMilliseconds()) +
                          " " + message);
}

bool StopwatchUtil::StopStopwatch(const std::string& stopwatchID, Stopwatch& stopwatch) {
    State& state = GetState();
    auto found = state.timers.find(stopwatchID);
    if (found == state.timers.end()) {
        KeloLog::Log(TAG, "No stopwatch with id " + stopwatchID);
        return false;
    }
    // Stopped before it is logged, so the logged time and the one handed out come from the same
    // reading.
    found->second.Stop();
    KeloLog::Log(TAG,
                 fmt::format("{0} stopped after {1}ms (at {2})", stopwatchID,
                             found->second.ElapsedMilliseconds(),
                             KeloUtilities::TextForm::Of(engine::Time::RealtimeSinceStartup())));
    // Copied before the erase, which destroys the map's element and makes `found` invalid.
    stopwatch = found->second;
    state.timers.erase(found);
    return true;
}

void StopwatchUtil::StopStopwatch(const std::string& stopwatchID,
                                  Stopwatch::TimeSpan& elapsedTime) {
    Stopwatch stopwatch;
    // The stopwatch is filled only on true, and it is stopped by then, so Elapsed() no longer
    // grows.
    elapsedTime =
        StopStopwatch(stopwatchID, stopwatch) ? stopwatch.Elapsed() : Stopwatch::TimeSpan::zero();
}

void StopwatchUtil::ResetForTesting() {
    GetState() = State{};
}
