/*
 * Gives the piece's sprite to its mask as well as its renderer, and disables the renderer on
 * activation.
 */
#include "presentation/swatches/HighlightableInnerSwatchSprite.h"

#include "engine/core/GameObject.h"

// The lookup repeats as long as the reference is empty, so a missing component is searched for
// again on each call.
engine::SpriteRenderer* HighlightableInnerSwatchSprite::OwnRenderer() {
    if (!_spriteRenderer.Get())
        _spriteRenderer = engine::Ref<engine::SpriteRenderer>(
            GetGameObject()->GetComponent<engine::SpriteRenderer>());
    return _spriteRenderer.Get();
}

engine::SpriteMask* HighlightableInnerSwatchSprite::OwnMask() {
    if (!_spriteMask.Get())
        _spriteMask =
            engine::Ref<engine::SpriteMask>(GetGameObject()->GetComponent<engine::SpriteMask>());
    return _spriteMask.Get();
}

void HighlightableInnerSwatchSprite::HandleActivated() {
    if (engine::SpriteRenderer* renderer = OwnRenderer())
        renderer->SetEnabled(false);
}

void HighlightableInnerSwatchSprite::DisplaySwatch(const SwatchSet::SwatchDisplayInfo& info) {
    // Filled in before the base class displays the swatch; a renderer already assigned is kept.
    if (!spriteRenderer.Get())
        spriteRenderer = engine::Ref<engine::SpriteRenderer>(OwnRenderer());
    InnerSwatchSprite::DisplaySwatch(info);
    // The mask cuts exactly what the renderer now holds; an empty sprite cuts nothing.
    if (engine::SpriteMask* mask = OwnMask())
        mask->SetSprite(info.sprite);
}
