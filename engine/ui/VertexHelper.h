#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// One corner of a UI mesh: a position in the graphic's local space (y up), an
// 8-bit colour and a texture coordinate with (0, 0) at the texture's
// bottom-left corner and (1, 1) at its top-right (v grows upwards, as the
// positions do).
struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

// The list of vertices and triangles a graphic builds its mesh into. Mesh
// modifiers read and rewrite it after the graphic has filled it.
class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(_indices.size()); }

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
        _vertices.push_back({position, color, uv0});
    }
    void AddTriangle(int a, int b, int c);
    // Adds the four corners A, B, C, D and the triangles (A, B, C), (C, D, A).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

    // Reads and writes one vertex; an index outside the list throws
    // ArgumentOutOfRangeException.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

    // Writes the vertices and triangles into a render mesh (texture
    // coordinates turned to the renderer's top-down convention).
    void FillMesh(Mesh& mesh) const;

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
