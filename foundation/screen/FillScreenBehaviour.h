#pragma once

#include "engine/core/Behaviour.h"

// Scales a backdrop authored 1000 pixels tall at 100 pixels per unit so that it fills the
// main camera's view, placed at a preferred depth.
//
// The engine's cameras are orthographic: the view is 2 x the orthographic size tall at every
// depth, so the depth sets only the drawing order.
class FillScreenBehaviour : public engine::Behaviour {
public:
    float PreferredZInPixels() const { return _preferredZInPixels; }
    void SetPreferredZInPixels(float z) { _preferredZInPixels = z; }

    // Scales uniformly to the view's height; without a main camera it leaves the scale.
    void ScaleToFillFrustum();

protected:
    void OnEnable() override;

private:
    static constexpr float _REFERENCE_HEIGHT = 1000.0f;
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    float _preferredZInPixels = -500.0f;
};
