#pragma once

#include <cstdint>
#include <optional>

namespace KeloUtilities::Networking {

enum class BackoffAlgorithm : int { DecorrelatedJitter = 0, FullJitter = 1 };

// The retry policy of one schedule and its progress: how long to wait between
// attempts (randomised exponential backoff), how many attempts are allowed,
// and an optional overall time-out. The schedule counts the attempts in it, so
// one configuration serves one schedule.
//
// The waits are drawn from the engine's shared random generator. A draw never
// gets an empty or inverted range and the exponential growth is computed in
// 64 bits with a cap, so no setting makes the wait negative or overflow.
class RetryableRequestConfiguration {
public:
    static constexpr std::int32_t MAXIMUM_ATTEMPT_LIMIT = 30;

    // An attempt limit above MAXIMUM_ATTEMPT_LIMIT is lowered to it. A
    // configuration that is not valid (IsValid) is reported as a handled
    // ArgumentException and used all the same.
    RetryableRequestConfiguration(BackoffAlgorithm backoffAlgorithm,
                                  std::int32_t baseDelayInMilliseconds,
                                  std::int32_t maxDelayInMilliseconds, std::int32_t attemptLimit,
                                  std::optional<std::int32_t> timeoutInMilliseconds = std::nullopt);

    std::int32_t SleepMilliseconds() const { return _sleepMilliseconds; }
    float SleepSeconds() const { return static_cast<float>(_sleepMilliseconds) / 1000.0f; }
    std::optional<std::int32_t> TimeoutMilliseconds() const { return _timeoutMilliseconds; }
    std::optional<float> TimeoutSeconds() const;
    // The attempts counted so far.
    std::int32_t IsConfiguredForAttemptNumber() const { return _currentAttempt; }
    bool NextAttemptAllowed() const { return _currentAttempt < _attemptLimit; }
    std::int32_t AttemptLimit() const { return _attemptLimit; }

    // Counts one attempt, then draws the wait before the next.
    void UpdateForNextAttempt();
    // Counts one attempt only.
    void IncrementAttemptCount();

    // A defined algorithm, a time-out absent or above 0, 0 <= base < max, and
    // an attempt limit above 0.
    bool IsValid() const;

private:
    // NotSupportedException for an algorithm value that is not defined.
    std::int32_t CalculateBackoffForAttemptNumber(std::int32_t attemptNumber) const;

    BackoffAlgorithm _backoffAlgorithm;
    std::int32_t _baseDelayInMilliseconds;
    std::int32_t _maxDelayInMilliseconds;
    std::int32_t _attemptLimit;
    std::int32_t _currentAttempt = 0;
    std::int32_t _sleepMilliseconds = 0;
    std::optional<std::int32_t> _timeoutMilliseconds;
};

}  // namespace KeloUtilities::Networking
