#pragma once

#include <functional>

#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/EaseType.h"
#include "engine/ui/Image.h"
#include "flow/widgets/ProgressValues.h"

class ProgressMeterShakeAnimation;

// The game's fill bar. A filled UI image shows a value between a start and an
// end; an optional preview fill can run ahead of it. Changes tween through one
// command queue, so only the latest change animates and only its completion
// (style, idle test, callback) runs. Optional parts on the same object: a shake
// on each change and idle shimmers while the bar is nearly full.
//
// Fill images show normalized progress p as front + p * (1 - front - rear), so
// padding at either end of the art stays empty.
class ProgressMeter : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static constexpr float DURATION_FOR_PROGRESS_FILL = 0.35f;
    // Every tweened change of an amount waits this long before the fill moves.
    static constexpr float AMOUNT_DELAY = 0.1f;
    static constexpr float PREVIEW_SECONDS = 0.15f;
    // A full colour left at this grey means the bar has no full style.
    static constexpr engine::Color NO_FULL_STYLE{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::Image> progressMeter;
    engine::Ref<engine::Image> progressMeterBackground;
    engine::Ref<engine::Image> progressPreviewMeter;
    engine::Ref<ProgressMeterShakeAnimation> shakeComponent;
    engine::Color DefaultColor = engine::Color::White();
    engine::Color DefaultPreviewColor = engine::Color::White();
    engine::Color FullColor = NO_FULL_STYLE;
    engine::Color FullPreviewColor = NO_FULL_STYLE;
    float FrontPaddingNormalized = 0.0f;
    float RearPaddingNormalized = 0.0f;
    // Kept for templates that set it; board colours are not applied to meters.
    bool useGameBoardColors = false;

    engine::EaseType Ease() const { return _ease; }
    void SetEase(engine::EaseType ease) { _ease = ease; }
    const ProgressValues& Values() const { return _progress; }

    // New values (ArgumentException for start >= end or current < start), then
    // idle and shake set-up, snapped fills, style and the idle test.
    void InitializeProgressMeter(float start, float end, float current);

    float GetProgress() const { return _progress.NormalizedProgress(); }
    float GetProgressRemaining() const { return _progress.ValueRemaining(); }
    float GetPreviewProgressRemaining() const { return _progress.PreviewValueRemaining(); }
    float GetEndValue() const { return _progress.EndValue(); }
    bool IsAnimating() const { return _progressQueue.IsRunning(); }

    void SetEndValue(float end);
    void SetProgress(float normalized, float duration, float delay,
                     bool alsoUpdatePreviewToMatchProgress, Action onComplete = {});
    // SetProgress with its own ease and a fixed delay of AMOUNT_DELAY.
    void SetProgressWithEase(float normalized, engine::EaseType ease, float duration,
                             bool alsoUpdatePreviewToMatchProgress, Action onComplete = {});
    void SnapSetProgress(float normalized, bool alsoUpdatePreviewToMatchProgress);

    // Adds and reports in `remainder` what did not fit below the end.
    void AddAmount(float amount, float& remainder, bool snapToVal);
    void AddAmount(float amount, bool alsoUpdatePreviewToMatchProgress);
    void SnapAddAmount(float amount);
    // Subtracts and reports in `remainder` what did not fit above the start.
    void SubtractAmount(float amount, float& remainder, bool snapToVal);
    void SubtractAmount(float amount, bool snapToVal, bool alsoUpdatePreviewToMatchProgress);
    void SnapSubtractAmount(float amount);

    void ShowPreviewByAdditionalAmount(float amount, bool snapVal);
    void SetProgressPreview(float normalized);

    void ShakeMeter(float shakeAmount);
    // Cancels every idle shimmer; their playing marks stay as they were.
    void StopIdleAnimation();
    void UpdateStyle();
    void CheckForIdleAnimation();
    float NormalizedProgressWithPadding(float normalized) const;
    // Kept for templates that call it: meters keep their own colours.
    void SetGameBoardColors() {}

    virtual void ResetProgress(bool snap);
    virtual void AnimateProgressPreview();
    virtual void AnimateProgress(float duration, float delay, bool alsoUpdatePreviewToMatchProgress,
                                 Action onComplete);
    virtual void AnimateProgressWithEase(float duration, float delay, engine::EaseType ease,
                                         bool alsoUpdatePreviewToMatchProgress, Action onComplete);

private:
    void SnapFills(bool includePreview);

    engine::EaseType _ease = engine::EaseType::BackOut;
    ProgressValues _progress;
    KeloDesignPatterns::Command::CommandQueue _progressQueue;
};
