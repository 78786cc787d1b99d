#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Turns its object toward the direction it moved in the plane: each frame in
// which its world position changed, the world rotation goes a quarter of the
// way (normalised interpolation) toward the rotation about the view axis that
// points along the movement. The first movement is measured from the origin.
class RotateViaMovement2D : public engine::Behaviour {
public:
    static constexpr float TURN_FACTOR = 0.25f;

    bool isRotationEnabled = true;

protected:
    void Update() override;

private:
    engine::Vector3 _lastPosition;
};
