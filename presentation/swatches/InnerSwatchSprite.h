#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/swatches/InnerSingleSwatch.h"

// A corner piece drawn by a sprite renderer: the sprite, and its turn as the piece's
// own local rotation.
class InnerSwatchSprite : public InnerSingleSwatch {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void DisplaySwatch(const SwatchSet::SwatchDisplayInfo& info) override;
    void TintSwatchColors(const engine::Color& colour) override;
};
