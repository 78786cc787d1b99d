/*
 * Works out how long to wait before each retry, with a random part so that clients that failed
 * together do not all return together. UpdateForNextAttempt drives it: it advances the attempt
 * count, then computes and stores the wait. The stored wait is also an input, since the
 * decorrelated algorithm grows from the previous one. Bad settings are reported at construction,
 * and the calculation then clamps the delays it uses.
 */
#include "services/http/RetryableRequestConfiguration.h"

#include <algorithm>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "foundation/logging/ErrorReporter.h"

namespace KeloUtilities::Networking {

namespace {

// A uniform draw from [minInclusive, maxExclusive) over 64 bits (the
// decorrelated range reaches three times a 32-bit wait). An empty or
// inverted range gives its lower end.
std::int64_t DrawInRange(std::int64_t minInclusive, std::int64_t maxExclusive) {
    // Also keeps the span above zero for the modulo below.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint64_t>(maxExclusive - minInclusive);
    // Two 32-bit draws fill 64 bits, because a span of three times a 32-bit wait does not fit in
    // 32.
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(engine::Random::NextUInt()) << 32) | engine::Random::NextUInt();
    return minInclusive + static_cast<std::int64_t>(bits % span);
}

// base * 2^(attemptNumber - 1), no larger than `cap`, without overflow.
std::int64_t ExponentialCeiling(std::int64_t base, std::int32_t attemptNumber, std::int64_t cap) {
    const std::int32_t exponent = std::max(attemptNumber - 1, 0);
    // 2^31 already exceeds any 32-bit cap, so larger exponents need no shift.
    if (exponent >= 31 || (std::int64_t{1} << exponent) > cap)
        return cap;
    // For base 500 and attempt 4 the shift is 3, giving 4000, or the cap if that is lower. With
    // base below 2^31 and a shift of at most 30, the product fits in 64 bits.
    return std::min(cap, base << exponent);
}

}  // namespace

RetryableRequestConfiguration::RetryableRequestConfiguration(
    BackoffAlgorithm backoffAlgorithm, std::int32_t baseDelayInMilliseconds,
    std::int32_t maxDelayInMilliseconds, std::int32_t attemptLimit,
    std::optional<std::int32_t> timeoutInMilliseconds)
    : _backoffAlgorithm(backoffAlgorithm),
      _baseDelayInMilliseconds(baseDelayInMilliseconds),
      _maxDelayInMilliseconds(maxDelayInMilliseconds),
      _attemptLimit(std::min(attemptLimit, MAXIMUM_ATTEMPT_LIMIT)),
      _timeoutMilliseconds(timeoutInMilliseconds) {
    // Reported and not thrown here, so the object still exists. An attempt limit above the maximum
    // was already lowered and does not count as invalid.
    if (!IsValid())
        ErrorReporter::LogHandledException(engine::ArgumentException(
            "An invalid RetryableRequestConfiguration has been constructed."));
}

std::optional<float> RetryableRequestConfiguration::TimeoutSeconds() const {
    if (!_timeoutMilliseconds)
        return std::nullopt;
    return static_cast<float>(*_timeoutMilliseconds) / 1000.0f;
}

bool RetryableRequestConfiguration::IsValid() const {
    // An enum can hold a number cast from elsewhere; such a value makes the backoff calculation
    // throw.
    const bool knownAlgorithm = _backoffAlgorithm == BackoffAlgorithm::DecorrelatedJitter ||
                                _backoffAlgorithm == BackoffAlgorithm::FullJitter;
    const bool timeoutValid = !_timeoutMilliseconds || *_timeoutMilliseconds > 0;
    // The comparison is strict, so a maximum of 0 is invalid while a base of 0 is allowed.
    return knownAlgorithm && timeoutValid && _baseDelayInMilliseconds >= 0 &&
           _baseDelayInMilliseconds < _maxDelayInMilliseconds && _attemptLimit > 0;
}

void RetryableRequestConfiguration::IncrementAttemptCount() {
    // Stops at the largest value, since signed overflow is undefined.
    if (_currentAttempt < std::numeric_limits<std::int32_t>::max())
        ++_currentAttempt;
}

void RetryableRequestConfiguration::UpdateForNextAttempt() {
    IncrementAttemptCount();
    // The old wait is read during the calculation and replaced only afterwards.
    _sleepMilliseconds = CalculateBackoffForAttemptNumber(_currentAttempt);
}

std::int32_t RetryableRequestConfiguration::CalculateBackoffForAttemptNumber(
    std::int32_t attemptNumber) const {
    // Even a configuration reported as invalid waits between 0 and its cap.
    const std::int64_t cap = std::max<std::int64_t>(_maxDelayInMilliseconds, 0);
    const std::int64_t base = std::clamp<std::int64_t>(_baseDelayInMilliseconds, 0, cap);
    std::int64_t wait = 0;
    switch (_backoffAlgorithm) {
        case BackoffAlgorithm::FullJitter:
            // For base 500, attempt 3 and a high cap, the ceiling is 2000 and the wait falls in 0
            // to 1999.
            wait = DrawInRange(0, ExponentialCeiling(base, attemptNumber, cap));
            break;
        case BackoffAlgorithm::DecorrelatedJitter:
            // After a wait of 700 with base 500, the draw is from 500 to 2099, then capped. The
            // 64-bit 3 keeps the product from overflowing.
            wait = std::min(cap, DrawInRange(base, std::int64_t{3} * _sleepMilliseconds));
            break;
        default:
            throw engine::NotSupportedException(
                "Invalid backoff algorithm used to calculate retry backoff.");
    }
    // The wait never exceeds the cap, which came from a 32-bit value, so the cast loses nothing.
    return static_cast<std::int32_t>(wait);
}

}  // namespace KeloUtilities::Networking
