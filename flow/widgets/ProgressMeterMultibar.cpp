/*
 * Spreads one amount over a row of pooled meters. InitializeMultibar sets the number of segments,
 * then sizes, places and initializes each one. Adding walks the row forwards and subtracting walks
 * it backwards, each segment handing on the remainder it could not take. Segments are held as Refs
 * and tested before use, so one that is gone is skipped.
 */
#include "flow/widgets/ProgressMeterMultibar.h"

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "flow/widgets/ProgressMeter.h"

std::shared_ptr<DeltaPool> ProgressMeterMultibar::Pool() {
    if (!_pool_)
        _pool_ = DeltaPoolController::GetOrCreatePoolForObject(progressMeterRectPrefab.Name(),
                                                               progressMeterRectPrefab, 1, 1);
    return _pool_;
}

float ProgressMeterMultibar::HolderWidth() const {
    const engine::RectTransform* holder = meterHolder.Get();
    return holder ? holder->Size().x : 0.0f;
}

float ProgressMeterMultibar::MeterWidth() const {
    if (_numberOfMeters <= 0)
        return 0.0f;
    // A holder 320 wide with three meters and a spacing of 10 has 20 of gaps, which leaves (320 -
    // 20) / 3 = 100 for each meter.
    const float gaps = spacingBetweenMeters * static_cast<float>(_numberOfMeters - 1);
    return (HolderWidth() - gaps) / static_cast<float>(_numberOfMeters);
}

float ProgressMeterMultibar::TotalCurrentProgress() const {
    float total = 0.0f;
    for (const engine::Ref<ProgressMeter>& meter : _meters) {
        if (const ProgressMeter* segment = meter.Get())
            total += segment->GetProgress();
    }
    return total;
}

ProgressMeter* ProgressMeterMultibar::MeterAt(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return _meters[static_cast<std::size_t>(index)].Get();
}

void ProgressMeterMultibar::InitializeMultibar(int numberOfMeters, float start, float end,
                                               float current) {
    ResizeMultibar(numberOfMeters);
    // The count really held is used, since the pool may give fewer than asked. It must be set
    // before the loop because MeterWidth divides by it; ResizeMultibar alone leaves it, and so the
    // layout, unchanged.
    _numberOfMeters = Count();
    for (int index = 0; index < Count(); ++index) {
        if (ProgressMeter* meter = MeterAt(index))
            InitializeNewMeter(*meter, index, start, end, current);
    }
}

void ProgressMeterMultibar::ResizeMultibar(int newSize) {
    while (Count() < newSize) {
        auto* meter = Pool()->Spawn<ProgressMeter>(meterHolder.Get(), false);
        // Without this exit the loop would never end, as the count does not grow when a spawn
        // fails.
        if (!meter)
            break;
        _meters.emplace_back(meter);
    }
    // The second test keeps pop_back off an empty vector when newSize is negative.
    while (Count() > newSize && Count() > 0) {
        engine::Ref<ProgressMeter> last = _meters.back();
        _meters.pop_back();
        if (ProgressMeter* meter = last.Get())
            Pool()->Despawn(engine::Ref<engine::GameObject>(meter->GetGameObject()));
    }
}

void ProgressMeterMultibar::InitializeNewMeter(ProgressMeter& meter, int index, float start,
                                               float end, float current) {
    engine::GameObject* object = meter.GetGameObject();
    object->SetActive(true);
    object->GetTransform()->SetLocalScale(engine::Vector3::One());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform())) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, MeterWidth());
        if (const engine::RectTransform* holder = meterHolder.Get())
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                            holder->Size().y);
    }
    object->GetTransform()->SetLocalPosition(GetMeterPostion(index));
    // Each segment gets the same range and the same current value, not a share of it: three
    // segments from 0 to 10 at 5 are each half full, a total progress of 1.5.
    meter.InitializeProgressMeter(start, end, current);
}

engine::Vector3 ProgressMeterMultibar::GetMeterPostion(int meterIndex) const {
    const float width = MeterWidth();
    // Positions count from the holder's centre to the meter's centre. With a holder of 320, a
    // width of 100 and a spacing of 10, the three meters stand at -110, 0 and 110.
    const float x = width * 0.5f + static_cast<float>(meterIndex) * (spacingBetweenMeters + width) -
                    HolderWidth() * 0.5f;
    return {x, 0.0f, 0.0f};
}

void ProgressMeterMultibar::SetAmount(float newTotalAmount) {
    for (const engine::Ref<ProgressMeter>& meter : _meters) {
        if (ProgressMeter* segment = meter.Get())
            segment->ResetProgress(true);
    }
    // The amount counts from the segments' start values, because each has just been reset to its
    // start.
    AddAmount(newTotalAmount, true);
}

void ProgressMeterMultibar::AddAmount(float amount, bool snapToVal) {
    for (const engine::Ref<ProgressMeter>& meter : _meters) {
        if (amount <= 0.0f)
            return;
        ProgressMeter* segment = meter.Get();
        // Full segments are passed over with the amount untouched, so filling goes on at the first
        // one with room.
        if (!segment || segment->GetProgress() >= 1.0f)
            continue;
        float remainder = 0.0f;
        segment->AddAmount(amount, remainder, snapToVal);
        // With three empty segments from 0 to 10, adding 25 leaves 15, then 5, then 0, so they
        // hold 10, 10 and 5. Whatever is left after the last segment is dropped.
        amount = remainder;
    }
}

void ProgressMeterMultibar::SubtractAmount(float amount, bool snapToVal) {
    // Runs from the back so the row stays filled from the front: taking 8 from segments holding
    // 10, 10 and 5 removes 5 from the last and 3 from the middle one, leaving 10, 7 and 0.
    for (auto it = _meters.rbegin(); it != _meters.rend(); ++it) {
        if (amount <= 0.0f)
            return;
        ProgressMeter* segment = it->Get();
        if (!segment || segment->GetProgress() <= 0.0f)
            continue;
        float remainder = 0.0f;
        segment->SubtractAmount(amount, remainder, snapToVal);
        amount = remainder;
    }
}

void ProgressMeterMultibar::StyleMeterColors(const engine::Color& defaultColor,
                                             const engine::Color& previewColor) {
    for (const engine::Ref<ProgressMeter>& meter : _meters) {
        ProgressMeter* segment = meter.Get();
        if (!segment)
            continue;
        segment->DefaultColor = defaultColor;
        // The full colour equals the default one, so a segment looks the same when it fills up
        // while others are still partly empty.
        segment->FullColor = defaultColor;
        segment->DefaultPreviewColor = previewColor;
        segment->FullPreviewColor = previewColor;
    }
}
