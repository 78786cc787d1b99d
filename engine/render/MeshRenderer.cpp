/*
 * Draws a checked triangle mesh either once with a single texture or once per texture property.
 * SetMesh validates what it stores, and SetTextureProperties resolves names to id pairs, so Render
 * works with ids alone. Render combines the tints, then hands each layer to RenderLayer, which
 * reads that layer's texture and scale-offset from the property block.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

MeshRenderer::MeshRenderer(Mesh mesh, std::string texturePath)
    : _texturePath(std::move(texturePath)) {
    SetMesh(std::move(mesh));
}

// Checks everything before the assignment, so a rejected mesh leaves the previous one in place.
// The constructor comes through here too.
void MeshRenderer::SetMesh(Mesh mesh) {
    const std::size_t corners = mesh.indices.empty() ? mesh.vertices.size() : mesh.indices.size();
    if (corners % 3 != 0)
        throw ArgumentException("A mesh needs three corners per triangle.", "mesh");
    for (int index : mesh.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= mesh.vertices.size())
            throw ArgumentOutOfRangeException("mesh", "A mesh index names no vertex.");
    }
    _mesh = std::move(mesh);
}

void MeshRenderer::SetTextureProperties(const std::vector<std::string>& names) {
    _textureProperties = names;
    // Layers from an earlier call would otherwise still be drawn.
    _layers.clear();
    for (const std::string& name : names) {
        _layers.push_back({MaterialPropertyBlock::PropertyToID(name),
                           MaterialPropertyBlock::PropertyToID(name + SCALE_OFFSET_SUFFIX)});
    }
}

void MeshRenderer::Render(RenderContext& context) {
    if (_mesh.vertices.empty())
        return;
    static const int rendererColorId = MaterialPropertyBlock::PropertyToID(RENDERER_COLOR_PROPERTY);
    const Color tint = _color * _block.GetColor(rendererColorId).value_or(Color::White());
    // Any texture property takes precedence over _texturePath, which is then not drawn.
    if (!_layers.empty()) {
        for (const TextureLayer& layer : _layers)
            RenderLayer(context, layer, tint);
        return;
    }
    // An empty path passes and draws colours alone; a named texture that cannot be loaded draws
    // nothing.
    if (!_texturePath.empty() && !context.Texture(_texturePath))
        return;
    context.Draw(_texturePath, GetBlendMode(), _mesh, GetTransform()->LocalToWorldMatrix(), tint);
}

void MeshRenderer::RenderLayer(RenderContext& context, const TextureLayer& layer,
                               const Color& tint) {
    const std::string* texture = _block.GetTexture(layer.textureId);
    if (!texture || texture->empty() || !context.Texture(*texture))
        return;
    const Matrix4x4& localToWorld = GetTransform()->LocalToWorldMatrix();
    const std::optional<Vector4> scaleOffset = _block.GetVector(layer.scaleOffsetId);
    if (!scaleOffset) {
        context.Draw(*texture, GetBlendMode(), _mesh, localToWorld, tint);
        return;
    }
    // The coordinates change per layer, so they are changed in a copy and _mesh stays intact for
    // the next one.
    Mesh& mesh = context.Scratch();
    mesh = _mesh;
    for (MeshVertex& vertex : mesh.vertices) {
        // With a scale-offset of (0.5, 0.5, 0.5, 0), u from 0 to 1 becomes 0.5 to 1: the right
        // half.
        vertex.uv = {vertex.uv.x * scaleOffset->x + scaleOffset->z,
                     vertex.uv.y * scaleOffset->y + scaleOffset->w};
    }
    context.Draw(*texture, GetBlendMode(), mesh, localToWorld, tint);
}

}  // namespace engine
