#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace KeloUtilities {

// Shrinks its object uniformly on screens narrower (relative to their height) than the
// reference shape, so content authored for the reference still fits across.
class SafeZoneScaleToRatio : public engine::Behaviour {
public:
    engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const engine::Vector2& resolution) {
        referenceResolution = resolution;
    }

    void Rescale();

protected:
    void Start() override { Rescale(); }

private:
    engine::Vector2 referenceResolution{1125.0f, 2001.0f};
};

}  // namespace KeloUtilities
