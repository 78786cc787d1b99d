#include "engine/render/MeshRenderer.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

MeshRenderer::MeshRenderer(Mesh mesh, std::string texturePath)
    : _texturePath(std::move(texturePath)) {
    SetMesh(std::move(mesh));
}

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

void MeshRenderer::Render(RenderContext& context) {
    if (_mesh.vertices.empty())
        return;
    if (!_texturePath.empty() && !context.Texture(_texturePath))
        return;
    context.Draw(_texturePath, GetBlendMode(), _mesh, GetTransform()->LocalToWorldMatrix(), _color);
}

}  // namespace engine
