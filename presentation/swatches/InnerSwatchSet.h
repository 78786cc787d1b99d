#pragma once

#include "presentation/swatches/SwatchSet.h"

// Eight sprites per corner, drawn only on the filled side, plus seventeen sprites for
// the ring around a filled cell.
class InnerSwatchSet : public SwatchSet {
public:
    struct OuterSprites {
        engine::Sprite tlOuter, tlTop, tlLeft, top;
        engine::Sprite trOuter, trTop, trRight, right;
        engine::Sprite brOuter, brRight, brBelow, below;
        engine::Sprite blOuter, blBelow, blLeft, left;
        engine::Sprite inner;
    };

    CornerSprites topLeftSprites;
    CornerSprites topRightSprites;
    CornerSprites bottomRightSprites;
    CornerSprites bottomLeftSprites;
    OuterSprites outerSprites;

    using SwatchSet::GetInnerSwatchDisplayInfo;
    using SwatchSet::GetOuterSwatchDisplayInfo;

    // An empty centre shows noTexture; a filled one the choice by A, B and D.
    SwatchDisplayInfo GetInnerSwatchDisplayInfo(SwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const override;
    // ArgumentException "Unknown sprite corner" for a value outside the eight.
    SwatchDisplayInfo GetOuterSwatchDisplayInfo(OuterSwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const override;

    const CornerSprites& SpritesOfCorner(SwatchCorner corner) const;
};
