#include "presentation/swatches/InnerSwatchSprite.h"

#include "engine/core/Transform.h"

void InnerSwatchSprite::DisplaySwatch(const SwatchSet::SwatchDisplayInfo& info) {
    // An empty sprite draws nothing, which is how a piece hides.
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->SetSprite(info.sprite);
    GetTransform()->SetLocalRotation(info.rotation);
}

void InnerSwatchSprite::TintSwatchColors(const engine::Color& colour) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->SetColor(colour);
}
