#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// While the screen is held, shifts its listed objects along world x each
// frame by how far the finger is from the screen's centre, as a share of the
// screen's width, times half a unit: a quarter unit a frame at either edge,
// nothing at the centre. The frames of the press and of the release shift
// nothing.
class FingerScroller : public engine::Behaviour {
public:
    static constexpr float SHIFT_PER_SCREEN = 0.5f;

    void AddTransform(engine::Transform* transform) { _transforms.emplace_back(transform); }
    bool IsMouseDown() const { return _isMouseDown; }
    // The shift for a pointer at `pointerX` on a screen `screenWidth` wide.
    static float ShiftFor(float pointerX, float screenWidth);

protected:
    void Update() override;

private:
    bool _isMouseDown = false;
    std::vector<engine::Ref<engine::Transform>> _transforms;
};
