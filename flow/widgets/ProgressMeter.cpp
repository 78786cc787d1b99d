/*
 * Keeps a meter's logical progress in _progress and makes two fill images, main and preview,
 * follow it. The setters change the values at once, then either snap the fills or tween them
 * through _progressQueue, which main and preview share and which is cleared before new tweens are
 * added. Colour and idle animations are brought up to date when a progress tween ends, so they lag
 * behind the values, while a progress snap recolours immediately. The images and the shake
 * component are optional and checked at each use.
 */
#include "flow/widgets/ProgressMeter.h"

#include <memory>
#include <utility>
#include <vector>

#include "commands/core/SimpleCommand.h"
#include "commands/tween/ObjectZestAnimateFloatProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/widgets/ProgressMeterIdleAnimationBase.h"
#include "flow/widgets/ProgressMeterShakeAnimation.h"

namespace {

// Looked up on each call, so no pointer to an idle component is kept between uses.
std::vector<ProgressMeterIdleAnimationBase*> IdleAnimationsOf(const engine::GameObject& object) {
    std::vector<ProgressMeterIdleAnimationBase*> idles;
    object.GetComponents(idles);
    return idles;
}

}  // namespace

void ProgressMeter::InitializeProgressMeter(float start, float end, float current) {
    ProgressValues values;
    values.InstantiateProgressValues(start, end, current);
    _progress = values;
    for (ProgressMeterIdleAnimationBase* idle : IdleAnimationsOf(*GetGameObject()))
        idle->InitializeComponent();
    if (ProgressMeterShakeAnimation* shake = shakeComponent.Get())
        shake->InitializeComponent(GetTransform()->LocalPosition());
    // A fill tween still running from earlier values would undo the snap.
    _progressQueue.CancelAndClearCommands();
    SnapFills(true);
    UpdateStyle();
    CheckForIdleAnimation();
}

void ProgressMeter::SetEndValue(float end) {
    // Read before the end moves, so the meter keeps its fraction, not its amount: at 0.5 it is set
    // to 0.5 again against the new end.
    const float normalized = _progress.NormalizedProgress();
    _progress.SetEndValue(end);
    SetProgress(normalized, DURATION_FOR_PROGRESS_FILL, 0.0f, true);
}

void ProgressMeter::SetProgress(float normalized, float duration, float delay,
                                bool alsoUpdatePreviewToMatchProgress, Action onComplete) {
    const float before = _progress.NormalizedProgress();
    _progress.SetProgress(normalized);
    AnimateProgress(duration, delay, alsoUpdatePreviewToMatchProgress, std::move(onComplete));
    // The shake gets the signed change: going from 0.5 to 0.75 passes 0.25, and going back passes
    // -0.25.
    ShakeMeter(normalized - before);
}

void ProgressMeter::SetProgressWithEase(float normalized, engine::EaseType ease, float duration,
                                        bool alsoUpdatePreviewToMatchProgress, Action onComplete) {
    const float before = _progress.NormalizedProgress();
    _progress.SetProgress(normalized);
    // This variant takes the ease from the caller in place of _ease, but has no delay argument and
    // uses AMOUNT_DELAY.
    AnimateProgressWithEase(duration, AMOUNT_DELAY, ease, alsoUpdatePreviewToMatchProgress,
                            std::move(onComplete));
    ShakeMeter(normalized - before);
}

void ProgressMeter::SnapSetProgress(float normalized, bool alsoUpdatePreviewToMatchProgress) {
    _progress.SetProgress(normalized);
    // A running tween would go on writing fillAmount over the snapped value.
    _progressQueue.CancelAndClearCommands();
    SnapFills(alsoUpdatePreviewToMatchProgress);
    UpdateStyle();
}

void ProgressMeter::AddAmount(float amount, float& remainder, bool snapToVal) {
    // Asked before the amount is applied, so the remainder refers to the progress as it stood.
    remainder = _progress.GetDifferanceAmount(amount);
    if (snapToVal)
        SnapAddAmount(amount);
    else
        AddAmount(amount, true);
}

void ProgressMeter::AddAmount(float amount, bool alsoUpdatePreviewToMatchProgress) {
    const float before = _progress.NormalizedProgress();
    _progress.AddAmount(amount);
    AnimateProgress(DURATION_FOR_PROGRESS_FILL, AMOUNT_DELAY, alsoUpdatePreviewToMatchProgress, {});
    // Measured from the stored progress after the add, so any limit applied there also limits the
    // shake.
    ShakeMeter(_progress.NormalizedProgress() - before);
}

void ProgressMeter::SnapAddAmount(float amount) {
    _progress.AddAmount(amount);
    _progressQueue.CancelAndClearCommands();
    SnapFills(true);
    UpdateStyle();
}

void ProgressMeter::SubtractAmount(float amount, float& remainder, bool snapToVal) {
    remainder = _progress.GetDifferanceAmount(-amount);
    SubtractAmount(amount, snapToVal, true);
}

void ProgressMeter::SubtractAmount(float amount, bool snapToVal,
                                   bool alsoUpdatePreviewToMatchProgress) {
    // The preview flag has no effect on this path, because SnapSubtractAmount snaps both fills.
    if (snapToVal) {
        SnapSubtractAmount(amount);
        return;
    }
    _progress.SubtractAmount(amount);
    AnimateProgress(DURATION_FOR_PROGRESS_FILL, AMOUNT_DELAY, alsoUpdatePreviewToMatchProgress, {});
}

void ProgressMeter::SnapSubtractAmount(float amount) {
    _progress.SubtractAmount(amount);
    _progressQueue.CancelAndClearCommands();
    SnapFills(true);
    UpdateStyle();
}

void ProgressMeter::ShowPreviewByAdditionalAmount(float amount, bool snapVal) {
    _progress.ShowPreviewAmount(amount);
    if (!snapVal) {
        AnimateProgressPreview();
        return;
    }
    if (engine::Image* preview = progressPreviewMeter.Get())
        preview->SetFillAmount(
            NormalizedProgressWithPadding(_progress.NormalizedPreviewProgress()));
}

void ProgressMeter::SetProgressPreview(float normalized) {
    _progress.SetProgressPreview(normalized);
    AnimateProgressPreview();
}

void ProgressMeter::ResetProgress(bool snap) {
    _progress.ResetAmountToStartingValue();
    if (!snap) {
        // The preview jumps straight to its reset value, while the main fill travels there by
        // tween.
        if (engine::Image* preview = progressPreviewMeter.Get())
            preview->SetFillAmount(
                NormalizedProgressWithPadding(_progress.NormalizedPreviewProgress()));
        AnimateProgress(DURATION_FOR_PROGRESS_FILL, AMOUNT_DELAY, true, {});
        return;
    }
    _progressQueue.CancelAndClearCommands();
    SnapFills(true);
    UpdateStyle();
}

void ProgressMeter::AnimateProgressPreview() {
    _progressQueue.CancelAndClearCommands();
    if (engine::Image* preview = progressPreviewMeter.Get()) {
        _progressQueue.AddCommand(std::make_shared<ObjectZestAnimateFloatProperty>(
            preview, "fillAmount",
            NormalizedProgressWithPadding(_progress.NormalizedPreviewProgress()), PREVIEW_SECONDS,
            engine::EaseType::SineOut));
    }
    _progressQueue.StartProcessingCommands();
}

void ProgressMeter::AnimateProgress(float duration, float delay,
                                    bool alsoUpdatePreviewToMatchProgress, Action onComplete) {
    AnimateProgressWithEase(duration, delay, _ease, alsoUpdatePreviewToMatchProgress,
                            std::move(onComplete));
}

void ProgressMeter::AnimateProgressWithEase(float duration, float delay, engine::EaseType ease,
                                            bool alsoUpdatePreviewToMatchProgress,
                                            Action onComplete) {
    _progressQueue.CancelAndClearCommands();
    const float fill = NormalizedProgressWithPadding(_progress.NormalizedProgress());
    engine::Image* preview = progressPreviewMeter.Get();
    // The preview heads for the main fill's target, with no delay of its own and always with
    // SineOut; the ease and delay arguments apply to the main fill alone.
    if (preview && alsoUpdatePreviewToMatchProgress) {
        _progressQueue.AddCommand(std::make_shared<ObjectZestAnimateFloatProperty>(
            preview, "fillAmount", fill, duration, engine::EaseType::SineOut));
    }
    if (engine::Image* main = progressMeter.Get()) {
        _progressQueue.AddCommand(std::make_shared<ObjectZestAnimateFloatProperty>(
            main, "fillAmount", fill, duration, ease, delay));
    }
    // The command can outlast the meter, so it holds a Ref instead of this; if the meter is gone,
    // onComplete is not called either.
    engine::Ref<ProgressMeter> self(this);
    _progressQueue.AddCommand(std::make_shared<SimpleCommand>([self, onComplete] {
        ProgressMeter* meter = self.Get();
        if (!meter)
            return;
        // Queued behind the tweens, so the full colour does not show while the fill is still
        // moving.
        meter->UpdateStyle();
        meter->CheckForIdleAnimation();
        if (onComplete)
            onComplete();
    }));
    // Even with neither image set the queue holds the closing command, so onComplete is still
    // reached.
    _progressQueue.StartProcessingCommands();
}

void ProgressMeter::ShakeMeter(float shakeAmount) {
    if (ProgressMeterShakeAnimation* shake = shakeComponent.Get())
        shake->ShakeMeter(shakeAmount);
}

void ProgressMeter::StopIdleAnimation() {
    for (ProgressMeterIdleAnimationBase* idle : IdleAnimationsOf(*GetGameObject()))
        idle->CancelIdleAnimation();
}

void ProgressMeter::UpdateStyle() {
    // Full means exactly 1.0f, so 0.999 keeps the default colours. When FullColor is the
    // NO_FULL_STYLE marker, both images keep their default colours even at 1.
    const bool full = _progress.NormalizedProgress() == 1.0f && FullColor != NO_FULL_STYLE;
    if (engine::Image* main = progressMeter.Get())
        main->SetColor(full ? FullColor : DefaultColor);
    if (engine::Image* preview = progressPreviewMeter.Get())
        preview->SetColor(full ? FullPreviewColor : DefaultPreviewColor);
}

void ProgressMeter::CheckForIdleAnimation() {
    const float progress = _progress.NormalizedProgress();
    for (ProgressMeterIdleAnimationBase* idle : IdleAnimationsOf(*GetGameObject()))
        idle->CheckForIdleAnimation(progress);
}

float ProgressMeter::NormalizedProgressWithPadding(float normalized) const {
    // Squeezes 0 to 1 into the part of the image between the paddings. With front 0.1 and rear 0.2
    // the usable span is 0.7, so 0 gives 0.1, 0.5 gives 0.45 and 1 gives 0.8.
    return FrontPaddingNormalized +
           normalized * (1.0f - FrontPaddingNormalized - RearPaddingNormalized);
}

void ProgressMeter::SnapFills(bool includePreview) {
    // The preview fill comes from its own progress, which can differ from the main one;
    // SnapSetProgress can leave it untouched.
    if (includePreview) {
        if (engine::Image* preview = progressPreviewMeter.Get())
            preview->SetFillAmount(
                NormalizedProgressWithPadding(_progress.NormalizedPreviewProgress()));
    }
    if (engine::Image* main = progressMeter.Get())
        main->SetFillAmount(NormalizedProgressWithPadding(_progress.NormalizedProgress()));
}
