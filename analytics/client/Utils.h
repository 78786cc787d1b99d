#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"

namespace VexloKit {

// The client's small helpers: time stamps, ids and its own log switch.
class Utils {
public:
    using UtcClock = std::function<DateTime()>;

    // Client log lines on; set from the configuration by each new instance.
    static inline bool enableLogs = false;

    // Milliseconds from 1970-01-01 00:00:00 UTC to now, rounded half to even.
    static std::int64_t GetCurrentTimeMillis();
    // The same for a given universal time.
    static std::int64_t MillisSinceEpoch(const DateTime& utc);
    // Now, in universal and in local time, from the clock below.
    static DateTime UtcNow();
    static DateTime LocalNow();
    // Where "now" comes from: the system clock unless replaced (tests move a
    // clock of their own); an empty function restores the system clock.
    static void SetUtcClock(UtcClock clock);

    // A random version-4 UUID, 36 lower-case characters with hyphens, from the
    // engine's generator (seeded in tests).
    static std::string GenerateUUID();

    static bool CanLog() { return enableLogs; }
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
};

}  // namespace VexloKit
