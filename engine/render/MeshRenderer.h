#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a custom triangle mesh, given in its object's local space, with an
// optional texture and a tint that multiplies every vertex colour.
//
// With texture properties it draws the mesh once per property instead, back to
// front, each time with the texture its property block holds under that name,
// its texture coordinates scaled by (x, y) and offset by (z, w) of the block's
// "<name>_ST" vector: one renderer shows several layers of a sprite sheet. A
// layer without a texture in the block is skipped. The block's
// "_RendererColor" multiplies the tint.
class MeshRenderer : public Renderer {
public:
    static constexpr const char* RENDERER_COLOR_PROPERTY = "_RendererColor";
    static constexpr const char* SCALE_OFFSET_SUFFIX = "_ST";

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

    // The property ids are looked up here, once.
    void SetTextureProperties(const std::vector<std::string>& names);
    const std::vector<std::string>& TextureProperties() const { return _textureProperties; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }

    void Render(RenderContext& context) override;

private:
    struct TextureLayer {
        int textureId;
        int scaleOffsetId;
    };

    void RenderLayer(RenderContext& context, const TextureLayer& layer, const Color& tint);

    Mesh _mesh;
    std::string _texturePath;
    Color _color = Color::White();
    std::vector<std::string> _textureProperties;
    std::vector<TextureLayer> _layers;
    MaterialPropertyBlock _block;
};

}  // namespace engine
