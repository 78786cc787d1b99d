#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One corner of a triangle: a position (local to the renderer's object, or
// world or screen space once transformed), a colour that tints the texture and
// a texture coordinate with (0, 0) at the texture's top-left corner and (1, 1)
// at its bottom-right.
struct MeshVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv;
};

// A triangle list: every three indices name the corners of one triangle. With
// no indices the vertices themselves are taken three at a time.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Appends a quad (corners in order around it) as two triangles.
    void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                 const MeshVertex& d);
};

}  // namespace engine
