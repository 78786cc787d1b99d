/*
 * Captures the scale once on waking, then computes each frame's scale from that base rather than
 * from the previous frame.
 */
#include "commands/motion/OscillateScale.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void OscillateScale::Awake() {
    _startScale = GetTransform()->LocalScale();
}

void OscillateScale::Update() {
    if (!(oscillateTime > 0.0f))
        return;
    _time += engine::Time::DeltaTime();
    if (_time > oscillateTime)
        _time -= oscillateTime;
    const float c = std::cos(_time / oscillateTime * TWO_PI);
    const engine::Vector3 excursion = oscillateTo - _startScale;
    // Halfway through a cycle c is -1, so the factor is 1 and the scale equals oscillateTo.
    GetTransform()->SetLocalScale(_startScale + excursion * ((1.0f - c) / 2.0f));
}
