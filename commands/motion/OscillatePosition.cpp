/*
 * Recomputes the local position each frame from the start captured in Awake, so errors do not
 * build up.
 */
#include "commands/motion/OscillatePosition.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void OscillatePosition::Awake() {
    _startPos = GetTransform()->LocalPosition();
}

void OscillatePosition::Update() {
    if (!(oscillateTime > 0.0f))
        return;
    _time += engine::Time::DeltaTime();
    if (_time > oscillateTime)
        _time -= oscillateTime;
    // A quarter of the way through, the cosine is 0 and the object is at half the excursion.
    const float c = std::cos(_time / oscillateTime * TWO_PI);
    const engine::Vector3 excursion = isRelative ? oscillateTo : oscillateTo - _startPos;
    GetTransform()->SetLocalPosition(_startPos + excursion * ((1.0f - c) / 2.0f));
}
