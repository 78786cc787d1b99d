/*
 * Draws a stack of swatch layers through one mesh renderer by filling a single property block.
 * Each layer writes a texture and its scale and offset into the block, a tint writes the colour,
 * and Apply then hands the whole block to the renderer. Because both paths write to the same
 * block, a tint survives a change of sprites and the other way round. Either path sets up the
 * property ids first if that has not happened yet.
 */
#include "presentation/swatches/InnerSwatchRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTextures.h"

engine::Vector4 InnerSwatchRenderer::ScaleOffsetOf(const engine::Sprite& sprite) {
    // A whole texture needs no size: this keeps a board of single-texture pieces from
    // reading any image file.
    if (sprite.IsEmpty() || !sprite.HasRect())
        return {1.0f, 1.0f, 0.0f, 0.0f};
    // The rect is in pixels, so the texture's size is needed to make fractions of it. For example,
    // a resolved rect of 64 by 32 at (128, 0) in a 256 by 128 texture gives (0.25, 0.25, 0.5, 0).
    const std::optional<engine::TextureInfo> texture = engine::UiTextures::Size(sprite.texturePath);
    // An unknown or zero size falls back to the whole texture, which also keeps the divisions
    // below from dividing by zero.
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return {1.0f, 1.0f, 0.0f, 0.0f};
    const float width = static_cast<float>(texture->width);
    const float height = static_cast<float>(texture->height);
    const engine::Rect rect = sprite.ResolvedRect(width, height);
    return {rect.width / width, rect.height / height, rect.x / width, rect.y / height};
}

void InnerSwatchRenderer::InitTexProps() {
    // The flag keeps this to one run: a second would append every id again. Names changed after
    // the first display or tint are therefore not picked up.
    _initialised = true;
    for (const std::string& name : texturePropertyNames) {
        // Both id lists grow together, so index i means the same layer in each.
        texPropIds.push_back(engine::MaterialPropertyBlock::PropertyToID(name));
        texSTPropIds.push_back(engine::MaterialPropertyBlock::PropertyToID(
            name + engine::MeshRenderer::SCALE_OFFSET_SUFFIX));
    }
    if (engine::MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetTextureProperties(texturePropertyNames);
}

void InnerSwatchRenderer::DisplaySwatches(const std::vector<SwatchSet::SwatchDisplayInfo>& infos) {
    if (!_initialised)
        InitTexProps();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // With three infos and two names, layers 0 and 1 are set, and i = 2 logs and ends the
        // loop.
        if (i >= texPropIds.size()) {
            // A template error: the layers past the names cannot be drawn. Said once,
            // and the layers that have names still show.
            if (!_reportedMissingNames)
                engine::Log::Error("Swatch corner " + GetGameObject()->Name() + " has " +
                                   std::to_string(infos.size()) + " swatch sets but " +
                                   std::to_string(texPropIds.size()) + " texture property names.");
            _reportedMissingNames = true;
            break;
        }
        meshProps.SetTexture(texPropIds[i], infos[i].sprite.texturePath);
        meshProps.SetVector(texSTPropIds[i], ScaleOffsetOf(infos[i].sprite));
    }
    Apply();
    // All layers share one transform, so only the first layer's rotation can count.
    if (!infos.empty() && meshRenderer.Get())
        meshRenderer->GetTransform()->SetLocalRotation(infos.front().rotation);
}

void InnerSwatchRenderer::TintSwatchColors(const engine::Color& colour) {
    static const int rendererColorId =
        engine::MaterialPropertyBlock::PropertyToID(engine::MeshRenderer::RENDERER_COLOR_PROPERTY);
    if (!_initialised)
        InitTexProps();
    meshProps.SetColor(rendererColorId, colour);
    Apply();
}

void InnerSwatchRenderer::Apply() {
    if (engine::MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetPropertyBlock(meshProps);
}
