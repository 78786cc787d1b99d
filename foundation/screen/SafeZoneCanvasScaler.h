#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace KeloUtilities {

// A canvas scaler that measures the safe area instead of the whole screen. With
// scaleToMatchAspectRatio the canvas matches height on screens relatively wider than the
// reference and width on the others, so the reference layout always fits the safe area.
class SafeZoneCanvasScaler : public engine::CanvasScaler {
public:
    bool ScaleToMatchAspectRatio() const { return scaleToMatchAspectRatio; }
    void SetScaleToMatchAspectRatio(bool on) { scaleToMatchAspectRatio = on; }

    // The scale for an area of this size under the scaler's settings.
    float ScaleFor(float width, float height) const;

protected:
    void HandleScaleWithScreenSize() override;

private:
    static constexpr float _K_LOG_BASE = 2.0f;
    // The engine drives one display; a canvas aimed at another measures the safe area too.
    static constexpr int DISPLAY_COUNT = 1;

    bool scaleToMatchAspectRatio = true;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace KeloUtilities
