/*
 * Turns a screen size and the authored settings into a scale factor for the Canvas on the same
 * object. Handle stores the screen size and passes control to one of two virtual handlers by mode;
 * these write their results through the two SetCanvas helpers, which do nothing without a canvas.
 * Enabling refreshes the canvas, and disabling undoes the scaling.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRevision.h"

namespace engine {

namespace {
constexpr float SMALLEST = 0.00001f;
}  // namespace

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    _referenceResolution = {std::max(resolution.x, SMALLEST), std::max(resolution.y, SMALLEST)};
    LayoutRevision::Bump();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // Zero and negative factors are raised to the smallest value, so constant pixel size cannot
    // collapse or mirror the canvas.
    _scaleFactor = std::max(factor, SMALLEST);
    LayoutRevision::Bump();
}

Canvas* CanvasScaler::GetCanvas() const {
    return GetComponent<Canvas>();
}

void CanvasScaler::Handle(int screenWidth, int screenHeight) {
    // Stored before the dispatch because the handlers take no arguments; overrides read the size
    // through ScreenWidth and ScreenHeight.
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        HandleConstantPixelSize();
    } else {
        HandleScaleWithScreenSize();
    }
}

void CanvasScaler::HandleConstantPixelSize() {
    SetCanvasScaleFactor(_scaleFactor);
    SetCanvasReferencePixelsPerUnit(_referencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    // A screen side of 0 or less counts as one pixel, since the logarithm of 0 would be minus
    // infinity.
    const float width = static_cast<float>(std::max(_screenWidth, 1));
    const float height = static_cast<float>(std::max(_screenHeight, 1));
    float scale = 1.0f;
    switch (_matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms makes doubling and halving cancel out. For a reference of 1080 x
            // 1920 on a 2160 x 960 screen the ratios are 2 and 0.5, their logarithms 1 and -1; a
            // match of 0.5 gives 2^0 = 1, where a plain average would give 1.25.
            const float logWidth = std::log2(width / _referenceResolution.x);
            const float logHeight = std::log2(height / _referenceResolution.y);
            const float blend = Mathf::Clamp01(_match);
            scale = std::exp2(logWidth + (logHeight - logWidth) * blend);
            break;
        }
        case ScreenMatchMode::Expand:
            // With ratios 2 and 0.5 this picks 0.5, and Shrink below picks 2.
            scale = std::min(width / _referenceResolution.x, height / _referenceResolution.y);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(width / _referenceResolution.x, height / _referenceResolution.y);
            break;
    }
    SetCanvasScaleFactor(scale);
    SetCanvasReferencePixelsPerUnit(_referencePixelsPerUnit);
}

void CanvasScaler::SetCanvasScaleFactor(float factor) {
    if (Canvas* canvas = GetCanvas())
        canvas->SetScaleFactor(factor);
}

void CanvasScaler::SetCanvasReferencePixelsPerUnit(float pixels) {
    if (Canvas* canvas = GetCanvas())
        canvas->SetReferencePixelsPerUnit(pixels);
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetCanvas())
        canvas->Refresh();
}

void CanvasScaler::OnDisable() {
    // Back to an unscaled canvas.
    if (Canvas* canvas = GetCanvas()) {
        // Only the canvas is reset; the scaler keeps its own settings for when it is enabled
        // again.
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(DEFAULT_REFERENCE_PIXELS_PER_UNIT);
    }
}

}  // namespace engine
