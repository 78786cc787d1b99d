#pragma once

#include "presentation/MeteorDizVisual.h"

// The picture of a super meteor: always both lines.
class SuperMeteorDizVisual : public MeteorDizVisual {
public:
    void SetSpriteDirectionalState(DizDirection) override {
        StoreSpriteDirection(DizDirection::Cross);
    }
};
