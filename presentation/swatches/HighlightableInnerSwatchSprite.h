#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/swatches/InnerSwatchSprite.h"

// A corner piece that cuts its shape out of an overlay drawn over it (the tutorial's
// dim layer over a hinted move): its sprite mask takes whatever sprite the piece is
// given, and its own sprite renderer is switched off whenever the piece becomes
// active, before it is ever drawn, so only the mask acts and the piece is never seen.
class HighlightableInnerSwatchSprite : public InnerSwatchSprite {
public:
    void DisplaySwatch(const SwatchSet::SwatchDisplayInfo& info) override;

    // The piece's own renderer and mask, looked up on its object on first use.
    engine::SpriteRenderer* OwnRenderer();
    engine::SpriteMask* OwnMask();

protected:
    void HandleActivated() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::SpriteMask> _spriteMask;
};
