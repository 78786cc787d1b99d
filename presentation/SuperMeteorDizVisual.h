#pragma once

#include "presentation/MeteorDizVisual.h"

// The picture of a super meteor: always both lines, whatever it is told.
class SuperMeteorDizVisual : public MeteorDizVisual {
public:
    void SetSpriteDirectionalState(DizDirection) override {
        MeteorDizVisual::SetSpriteDirectionalState(DizDirection::Cross);
    }
};
