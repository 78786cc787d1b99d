/*
 * Turns clock readings into epoch milliseconds, builds random ids and gates the client's log lines
 * on one flag. Universal, local and millisecond time all pass through UtcNow, so replacing the
 * clock moves them together.
 */
#include "analytics/client/Utils.h"

#include <array>

#include "analytics/client/Constants.h"
#include "engine/core/Random.h"
#include "foundation/logging/KeloLog.h"

namespace VexloKit {

namespace {

Utils::UtcClock& ClockSlot() {
    // Built on first use and empty at first, which UtcNow takes to mean the system clock.
    static Utils::UtcClock clock;
    return clock;
}

}  // namespace

std::int64_t Utils::MillisSinceEpoch(const DateTime& utc) {
    const std::int64_t ticks = utc.Ticks() - DateTime::UNIX_EPOCH_TICKS;
    const std::int64_t perMs = DateTime::TICKS_PER_MILLISECOND;
    std::int64_t whole = ticks / perMs;
    std::int64_t rest = ticks % perMs;
    // Division truncates toward zero, so a time before 1970 leaves a negative rest; borrowing one
    // makes it a floor. If perMs is 10000, -15000 ticks give -1 and -5000, then -2 and 5000; the
    // tie stays at the even -2.
    if (rest < 0) {
        rest += perMs;
        --whole;
    }
    if (rest * 2 > perMs || (rest * 2 == perMs && whole % 2 != 0))
        ++whole;
    return whole;
}

std::int64_t Utils::GetCurrentTimeMillis() {
    return MillisSinceEpoch(UtcNow());
}

DateTime Utils::UtcNow() {
    const UtcClock& clock = ClockSlot();
    return clock ? clock() : DateTime::UtcNow();
}

DateTime Utils::LocalNow() {
    return UtcNow().ToLocalTime();
}

void Utils::SetUtcClock(UtcClock clock) {
    ClockSlot() = std::move(clock);
}

std::string Utils::GenerateUUID() {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = engine::Random::NextUInt();
        // Takes the low byte first by shifting, so a given seed yields the same id on any byte
        // order.
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 0x0f];
    }
    return text;
}

void Utils::Log(std::string_view text) {
    if (enableLogs)
        KeloLog::Log(Constants::LOG_TAG, std::string(text));
}

void Utils::LogWarning(std::string_view text) {
    if (enableLogs)
        KeloLog::Warning(Constants::LOG_TAG, std::string(text));
}

}  // namespace VexloKit
