#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a custom triangle mesh, given in its object's local space, with an
// optional texture and a tint that multiplies every vertex colour.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(Mesh mesh, std::string texturePath);

    const Mesh& GetMesh() const { return _mesh; }
    // Throws ArgumentException for an index count that is not a multiple of
    // three and ArgumentOutOfRangeException for an index outside the vertices.
    void SetMesh(Mesh mesh);
    // A resource path; empty draws the vertex colours alone.
    const std::string& TexturePath() const { return _texturePath; }
    void SetTexturePath(std::string path) { _texturePath = std::move(path); }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    void Render(RenderContext& context) override;

private:
    Mesh _mesh;
    std::string _texturePath;
    Color _color = Color::White();
};

}  // namespace engine
