#pragma once

#include "engine/render/Mesh.h"

namespace engine {

// Texture repeat for renderers that sample only texture coordinates within
// [0, 1] (SDL's software renderer refuses a triangle outside them, the GPU
// ones clamp): every triangle is cut at whole texture coordinates, and each
// piece is shifted into [0, 1], so a texture tiles across the mesh.
class MeshWrap {
public:
    // A triangle is cut into at most this many slabs along each axis; one
    // that spans more keeps its coordinates (drawn clamped) rather than
    // costing thousands of pieces.
    static constexpr int MAX_SLABS = 64;

    // `out` gets `in` with repeated coordinates cut and shifted; a mesh whose
    // triangles each stay within one tile keeps its triangles, shifted.
    static void Repeat(const Mesh& in, Mesh& out);
};

}  // namespace engine
