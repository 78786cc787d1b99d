#pragma once

#include <map>
#include <string>

#include "foundation/debug/Stopwatch.h"

// Named stopwatches for timing code by hand; every line goes through KeloLog
// with the tag "STOPWATCH ".
class StopwatchUtil {
public:
    StopwatchUtil() = delete;

    static void StartStopwatch(const std::string& timerID);
    // Starts one named after the count of stopwatches started so far (the next
    // free number when that name runs already) and returns that name.
    static std::string StartStopwatch();
    // Zero for an unknown id.
    static void GetElapsedTimeOnStopwatch(const std::string& stopwatchID,
                                          Stopwatch::TimeSpan& elapsedTime);
    static void LogStopwatch(const std::string& stopwatchID, const std::string& message = "");
    // Stops and forgets the stopwatch, handing it out; false for an unknown id.
    static bool StopStopwatch(const std::string& stopwatchID, Stopwatch& stopwatch);
    // Zero for an unknown id.
    static void StopStopwatch(const std::string& stopwatchID, Stopwatch::TimeSpan& elapsedTime);

    // Tests: no stopwatches, the count back at 0.
    static void ResetForTesting();

private:
    struct State {
        int timerCount = 0;
        std::map<std::string, Stopwatch> timers;
    };
    static State& GetState();
};
