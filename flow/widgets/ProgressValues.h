#pragma once

// The numbers behind a fill bar: a start and an end value, the current value
// and a preview value that may run ahead of it. Current and preview always lie
// within [start, end]; every operation that sets the current value sets the
// preview to the same number.
//
// Normalized progress maps [start, end] onto [0, 1] both ways, so a value and
// its normalized progress agree for any start (the game itself only uses 0).
class ProgressValues {
public:
    float StartValue() const { return _startValue; }
    void SetStartValue(float value) { _startValue = value; }
    float EndValue() const { return _endValue; }
    void SetEndValue(float value) { _endValue = value; }
    float CurrentValue() const { return _currentValue; }
    // Clamped into [start, end]; the preview follows.
    void SetCurrentValue(float value);
    float CurrentPreviewValue() const { return _currentPreviewValue; }
    // Clamped into [start, end].
    void SetCurrentPreviewValue(float value);

    float ValueRemaining() const { return _endValue - _currentValue; }
    float PreviewValueRemaining() const { return _endValue - _currentPreviewValue; }
    float NormalizedProgress() const { return Normalize(_currentValue); }
    float NormalizedPreviewProgress() const { return Normalize(_currentPreviewValue); }

    // Throws ArgumentException when start >= end or current < start.
    void InstantiateProgressValues(float start, float end, float current);
    void SetProgress(float normalized) { SetCurrentValue(ValueOf(normalized)); }
    void SetProgressPreview(float normalized) { SetCurrentPreviewValue(ValueOf(normalized)); }
    void ShowPreviewAmount(float amount) { SetCurrentPreviewValue(_currentValue + amount); }
    void AddAmount(float amount) { SetCurrentValue(_currentValue + amount); }
    void SubtractAmount(float amount) { SetCurrentValue(_currentValue - amount); }
    void ResetAmountToStartingValue();
    // What of `amount` does not fit: for a positive amount the part beyond the
    // end, for a negative one the part below the start; 0 when all of it fits.
    float GetDifferanceAmount(float amount) const;

    // The value of a normalized progress, clamped into [start, end].
    float ValueOf(float normalized) const;
    float Normalize(float value) const;
    float Clamp(float value) const;

private:
    float _startValue = 0.0f;
    float _endValue = 0.0f;
    float _currentPreviewValue = 0.0f;
    float _currentValue = 0.0f;
};
