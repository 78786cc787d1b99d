#pragma once

#include "presentation/swatches/SwatchSet.h"

// Eight sprites per corner for a filled cell and eight more for an empty one, so a set
// can draw both sides of an edge (a stroke that straddles it, say).
class InnerOuterSwatchSet : public SwatchSet {
public:
    CornerSprites topLeftSprites;
    CornerSprites topRightSprites;
    CornerSprites bottomRightSprites;
    CornerSprites bottomLeftSprites;
    CornerSprites topLeftOuterSprites;
    CornerSprites topRightOuterSprites;
    CornerSprites bottomRightOuterSprites;
    CornerSprites bottomLeftOuterSprites;

    using SwatchSet::GetInnerSwatchDisplayInfo;
    using SwatchSet::GetOuterSwatchDisplayInfo;

    // The corner's inner record for a filled centre, its outer one for an empty centre;
    // the diagonal counts when it matches the centre.
    SwatchDisplayInfo GetInnerSwatchDisplayInfo(SwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const override;
    // Draws nothing: this set's ring is its outer corner records.
    SwatchDisplayInfo GetOuterSwatchDisplayInfo(OuterSwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const override;
    // The outer record of a corner read the other way round (kept for templates that
    // draw a ring around a single cell).
    SwatchDisplayInfo GetOuterSwatchDisplayInfo(SwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const;

    const CornerSprites& SpritesOfCorner(SwatchCorner corner, bool filled) const;
};
