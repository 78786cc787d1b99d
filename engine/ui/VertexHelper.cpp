/*
 * Collects vertices and triangle indices, then copies them into a Mesh. Vertices can be read and
 * replaced by index between the two steps; the index must be from 0 to the vertex count minus 1,
 * or an exception is thrown.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    _indices.insert(_indices.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the vertices are added: with 4 present, the triangles are 4, 5, 6 and 6, 7, 4,
    // sharing a diagonal.
    const int first = CurrentVertCount();
    for (const UIVertex& vertex : quad)
        _vertices.push_back(vertex);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= CurrentVertCount())
        throw ArgumentOutOfRangeException("index", "No vertex " + std::to_string(index) + ".");
    vertex = _vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= CurrentVertCount())
        throw ArgumentOutOfRangeException("index", "No vertex " + std::to_string(index) + ".");
    _vertices[static_cast<std::size_t>(index)] = vertex;
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    mesh.Clear();
    mesh.vertices.reserve(_vertices.size());
    for (const UIVertex& vertex : _vertices) {
        // The v coordinate is flipped for the mesh, so 0.75 becomes 0.25.
        mesh.vertices.push_back(
            {vertex.position, Color(vertex.color), {vertex.uv0.x, 1.0f - vertex.uv0.y}});
    }
    mesh.indices = _indices;
}

}  // namespace engine
