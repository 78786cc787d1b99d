#pragma once

#include <memory>
#include <vector>

#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolTemplate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

class ProgressMeter;

// A row of equal meters laid out side by side in a holder and treated as one
// long bar: amounts fill the segments from the first to the last and empty
// them from the last to the first. Segments come from a pool of one meter
// template.
class ProgressMeterMultibar : public engine::Behaviour {
public:
    static constexpr float DEFAULT_SPACING = 10.0f;

    // Makes one segment: an object with a ProgressMeter and a rectangle.
    DeltaPoolTemplate progressMeterRectPrefab;
    engine::Ref<engine::RectTransform> meterHolder;
    float spacingBetweenMeters = DEFAULT_SPACING;
    // Kept for templates that set it; the segments' art gives their corners.
    float roundedCornerAmount = 1.0f;

    int Count() const { return static_cast<int>(_meters.size()); }
    float MeterWidth() const;
    // The sum of the segments' normalized progress: n for n full segments.
    float TotalCurrentProgress() const;
    ProgressMeter* MeterAt(int index) const;

    void InitializeMultibar(int numberOfMeters, float start, float end, float current);
    // Spawns or returns segments until there are `newSize` (none below 0).
    void ResizeMultibar(int newSize);
    void InitializeNewMeter(ProgressMeter& meter, int index, float start, float end, float current);
    engine::Vector3 GetMeterPostion(int meterIndex) const;

    // Empties every segment, then fills `newTotalAmount` from the first, snapped.
    void SetAmount(float newTotalAmount);
    void AddAmount(float amount, bool snapToVal);
    void SubtractAmount(float amount, bool snapToVal);
    // The colours show at each segment's next style update.
    void StyleMeterColors(const engine::Color& defaultColor, const engine::Color& previewColor);

private:
    std::shared_ptr<DeltaPool> Pool();
    float HolderWidth() const;

    std::shared_ptr<DeltaPool> _pool_;
    int _numberOfMeters = 0;
    std::vector<engine::Ref<ProgressMeter>> _meters;
};
