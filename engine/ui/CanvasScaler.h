#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

// Sets the scale factor of the canvas on its object, so a layout authored for
// one screen fits others.
//
// - Constant pixel size: the authored scale factor.
// - Scale with screen size: against the reference resolution (portrait
//   1080 x 1920 by default). Match width or height blends between fitting
//   the width (match 0) and the height (match 1) on a logarithmic scale;
//   expand takes the smaller of the two ratios (the whole reference shows),
//   shrink the larger.
//
// The canvas asks its scaler each time it lays itself out; derived scalers
// replace HandleScaleWithScreenSize (a safe area scaler measures the safe
// area instead of the screen).
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr float DEFAULT_REFERENCE_PIXELS_PER_UNIT = 100.0f;

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Components below 0.00001 count as that (no division by zero).
    void SetReferenceResolution(const Vector2& resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    // The factor for constant pixel size.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels) { _referencePixelsPerUnit = pixels; }

    // Works out the scale for a screen of this size and gives it to the canvas.
    void Handle(int screenWidth, int screenHeight);

protected:
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    // The screen size of the current Handle call.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // What the handlers set on the canvas.
    void SetCanvasScaleFactor(float factor);
    void SetCanvasReferencePixelsPerUnit(float pixels);
    Canvas* GetCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = DEFAULT_REFERENCE_PIXELS_PER_UNIT;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace engine
