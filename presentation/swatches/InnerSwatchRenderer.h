#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "presentation/swatches/InnerMultiSwatch.h"

// A corner piece that draws all its layers through one mesh renderer: layer i is the
// sprite of swatch set i, handed to the renderer as texture property i with the
// sprite's place in its texture as that property's scale and offset. One renderer
// and one property block per corner instead of one renderer per layer.
class InnerSwatchRenderer : public InnerMultiSwatch {
public:
    static constexpr const char* DEFAULT_TEXTURE_PROPERTY = "_MainTex";

    engine::Ref<engine::MeshRenderer> meshRenderer;
    // One name per swatch set, back to front.
    std::vector<std::string> texturePropertyNames{DEFAULT_TEXTURE_PROPERTY};

    void DisplaySwatches(const std::vector<SwatchSet::SwatchDisplayInfo>& infos) override;
    void TintSwatchColors(const engine::Color& colour) override;

    // Where a sprite lies in its texture as (width, height, x, y), each a fraction of
    // the texture's size, x and y from its top-left corner; a whole-texture sprite is
    // (1, 1, 0, 0).
    static engine::Vector4 ScaleOffsetOf(const engine::Sprite& sprite);

    const engine::MaterialPropertyBlock& PropertyBlock() const { return meshProps; }

private:
    // The property ids, and the renderer's texture properties to match, on first use.
    void InitTexProps();
    void Apply();

    engine::MaterialPropertyBlock meshProps;
    std::vector<int> texPropIds;
    std::vector<int> texSTPropIds;
    bool _initialised = false;
    bool _reportedMissingNames = false;
};
