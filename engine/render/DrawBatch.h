#pragma once

#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/BlendMode.h"

namespace engine {

// A vertex ready for the backend: its position in frame pixels (origin at the
// top-left, y growing down), an 8-bit colour and a texture coordinate.
struct RenderVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// One textured (or, with an empty path, plain-coloured) triangle list.
struct DrawBatch {
    std::string_view texturePath;
    BlendMode blend = BlendMode::Alpha;
    std::span<const RenderVertex> vertices;
    std::span<const int> indices;  // empty: the vertices three at a time
};

}  // namespace engine
