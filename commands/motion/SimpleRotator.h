#pragma once

#include "engine/core/Behaviour.h"

// Turns its object about one local axis by a fixed number of degrees every
// frame (the frame time is not used).
class SimpleRotator : public engine::Behaviour {
public:
    enum class RotationAxis : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

    explicit SimpleRotator(float rotationSpeed = 1.0f, RotationAxis axis = RotationAxis::ZAxis)
        : _rotationSpeed(rotationSpeed), _rotationAxis(axis) {}

protected:
    void Update() override;

private:
    float _rotationSpeed;
    RotationAxis _rotationAxis;
};
