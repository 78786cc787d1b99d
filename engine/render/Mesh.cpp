/*
 * Appends quads split along the a-c diagonal: after 4 existing vertices the indices are 4, 5, 6
 * and 4, 6, 7.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                   const MeshVertex& d) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace engine
