/*
 * Turns the size of the safe area into one canvas scale factor. HandleScaleWithScreenSize chooses
 * the area to measure, ScaleFor reduces its width and height to a factor without changing any
 * state, and the handler hands the result to the base class.
 */
#include "foundation/screen/SafeZoneCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "foundation/screen/SafeZoneBounds.h"

namespace KeloUtilities {

void SafeZoneCanvasScaler::HandleScaleWithScreenSize() {
    if (!_canvas)
        _canvas = GetCanvas();
    const engine::Rect area = SafeZoneBounds::GetSafeArea();
    float width = area.width;
    float height = area.height;
    if (_canvas && _canvas->TargetDisplay() > 0 && _canvas->TargetDisplay() < DISPLAY_COUNT) {
        width = static_cast<float>(ScreenWidth());
        height = static_cast<float>(ScreenHeight());
    }
    SetCanvasScaleFactor(ScaleFor(width, height));
    SetCanvasReferencePixelsPerUnit(ReferencePixelsPerUnit());
}

float SafeZoneCanvasScaler::ScaleFor(float width, float height) const {
    // An empty area (a minimised window) counts as one pixel, so the scale stays finite.
    const float w = std::max(width, 1.0f);
    const float h = std::max(height, 1.0f);
    const engine::Vector2 reference = ReferenceResolution();
    switch (GetScreenMatchMode()) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms lets opposite ratios cancel: at twice the reference width, half
            // its height and a blend of 0.5, the logs 1 and -1 meet at 0 and the scale is 1, where
            // averaging the ratios would give 1.25.
            const float logWidth = std::log(w / reference.x) / std::log(_K_LOG_BASE);
            const float logHeight = std::log(h / reference.y) / std::log(_K_LOG_BASE);
            // A blend of 1 takes the height ratio and 0 the width ratio, so the aspect test ends
            // up with the smaller of the two.
            const float blend = scaleToMatchAspectRatio
                                    ? (w / h > reference.x / reference.y ? 1.0f : 0.0f)
                                    : MatchWidthOrHeight();
            return std::pow(_K_LOG_BASE,
                            logWidth + (logHeight - logWidth) * engine::Mathf::Clamp01(blend));
        }
        case ScreenMatchMode::Expand:
            return std::min(w / reference.x, h / reference.y);
        case ScreenMatchMode::Shrink:
            return std::max(w / reference.x, h / reference.y);
    }
    // A mode the scaler does not know leaves the canvas unscaled rather than collapsed.
    return 1.0f;
}

}  // namespace KeloUtilities
