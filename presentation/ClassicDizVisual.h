#pragma once

#include "board/model/DizColor.h"
#include "engine/render/Sprite.h"
#include "presentation/BoardItemVisual.h"

// The picture of a classic diz: one sprite per colour, each colour also a shape
// of its own so colour-blind players can tell them apart.
class ClassicDizVisual : public BoardItemVisual {
public:
    // Index of the next match sound; reset to 0 at the start of every turn.
    static inline int matchCount = 0;

    // Acts only while bound to a classic diz.
    void SetDizColor(DizColor color);
    // The colour's sprite on the main sprite (other colours keep the current
    // one), and the tint back to opaque white.
    void SetClassicDizSprites(DizColor color);
    void OnDespawned() override;

    engine::Sprite redDizSprite;
    engine::Sprite greenDizSprite;
    engine::Sprite blueDizSprite;
    engine::Sprite yellowDizSprite;
    engine::Sprite purpleDizSprite;
    engine::Sprite cyanDizSprite;

private:
    const engine::Sprite* SpriteFor(DizColor color) const;
};
