/*
 * Holds a range with a current and a preview value, and converts between amounts and normalized
 * progress. Both setters clamp to the range.
 */
#include "flow/widgets/ProgressValues.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

void ProgressValues::SetCurrentValue(float value) {
    _currentValue = Clamp(value);
    // Setting the current value also pulls the preview to it, so a preview that should run ahead
    // must be set afterwards.
    _currentPreviewValue = _currentValue;
}

void ProgressValues::SetCurrentPreviewValue(float value) {
    _currentPreviewValue = Clamp(value);
}

void ProgressValues::InstantiateProgressValues(float start, float end, float current) {
    // Both checks come before any assignment, so a rejected call keeps the old values. A current
    // value above the end is accepted and clamped.
    if (start >= end)
        throw engine::ArgumentException("The startValue needs to be less than endValue.");
    if (current < start)
        throw engine::ArgumentException(
            "The currentValue needs to be greater than or equal to the startValue.");
    _startValue = start;
    _endValue = end;
    SetCurrentValue(current);
}

void ProgressValues::ResetAmountToStartingValue() {
    SetCurrentValue(std::min(_startValue, _endValue));
}

float ProgressValues::GetDifferanceAmount(float amount) const {
    // In a range from 0 to 10 at 8, adding 5 leaves 3 over, and an amount of -10 leaves 2.
    if (amount >= 0.0f)
        return std::max(0.0f, amount - (_endValue - _currentValue));
    return std::max(0.0f, -amount - (_currentValue - _startValue));
}

float ProgressValues::ValueOf(float normalized) const {
    return Clamp(_startValue + normalized * (_endValue - _startValue));
}

float ProgressValues::Normalize(float value) const {
    const float span = _endValue - _startValue;
    // No values yet (or a degenerate range): nothing is filled.
    if (span <= 0.0f)
        return 0.0f;
    return (value - _startValue) / span;
}

float ProgressValues::Clamp(float value) const {
    // Clamp by hand: std::clamp is undefined while end < start.
    return std::max(_startValue, std::min(value, _endValue));
}
