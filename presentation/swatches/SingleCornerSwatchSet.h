#pragma once

#include "presentation/swatches/SwatchSet.h"

// One corner's four sprites, turned for the other three corners: the cheapest set,
// for pieces whose corners are mirror images of each other.
class SingleCornerSwatchSet : public SwatchSet {
public:
    struct SingleCornerSprites {
        engine::Sprite outerCornerTexture;
        engine::Sprite innerCornerTexture;
        engine::Sprite topEdgeTexture;
        engine::Sprite fullTexture;
    };

    SingleCornerSprites topLeftSprites;

    using SwatchSet::GetInnerSwatchDisplayInfo;
    using SwatchSet::GetOuterSwatchDisplayInfo;

    SwatchDisplayInfo GetInnerSwatchDisplayInfo(SwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const override;
    // NotImplementedException: this set has no ring.
    SwatchDisplayInfo GetOuterSwatchDisplayInfo(OuterSwatchCorner forCorner, bool centre, bool left,
                                                bool right, bool bottom, bool top, bool bottomLeft,
                                                bool bottomRight, bool topLeft,
                                                bool topRight) const override;

    // The turn that takes the top-left corner to `corner`, about the depth axis.
    static engine::Quaternion BaseRotation(SwatchCorner corner);
};
