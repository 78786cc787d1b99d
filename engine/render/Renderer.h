#pragma once

#include <string>
#include <string_view>

#include "engine/render/BlendMode.h"
#include "engine/render/RegisteredComponent.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

class RenderContext;

// The base of everything the draw pass draws. Renderers are drawn by sorting
// layer, then order in layer, then depth (the object's world z, farther
// first), then the order in which they became active.
class Renderer : public RegisteredComponent<Renderer> {
public:
    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    std::string SortingLayerName() const;
    // An unknown name is reported and leaves the layer as it was.
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    SpriteMaskInteraction MaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { _maskInteraction = interaction; }
    BlendMode GetBlendMode() const { return _blendMode; }
    void SetBlendMode(BlendMode mode) { _blendMode = mode; }

    // The world z the draw order uses; 0 when it is not finite.
    float SortingDepth() const;

    // Screen-space renderers (UI overlays) are drawn after every camera, with
    // positions in screen pixels (origin bottom-left), and are not masked.
    virtual bool IsScreenSpace() const { return false; }

    // Hands the renderer's triangles to the context. Called by the draw pass.
    virtual void Render(RenderContext& context) = 0;

private:
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    BlendMode _blendMode = BlendMode::Alpha;
};

}  // namespace engine
