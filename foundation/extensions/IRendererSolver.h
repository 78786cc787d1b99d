#pragma once

#include "engine/math/Color.h"

namespace KeloUtilities {

// One colour interface over whatever draws an object: a UI graphic or a sprite renderer.
class IRendererSolver {
public:
    virtual ~IRendererSolver() = default;
    virtual engine::Color GetColor() = 0;
    virtual void SetColor(const engine::Color& color) = 0;
};

}  // namespace KeloUtilities
