/*
 * Chooses one sprite for a corner from its neighbours' states. The corner and a filled flag select
 * one of eight records, then the neighbour flags select the sprite within it.
 */
#include "presentation/swatches/InnerOuterSwatchSet.h"

const SwatchSet::CornerSprites& InnerOuterSwatchSet::SpritesOfCorner(SwatchCorner corner,
                                                                     bool filled) const {
    switch (corner) {
        case SwatchCorner::TopLeft:
            return filled ? topLeftSprites : topLeftOuterSprites;
        case SwatchCorner::TopRight:
            return filled ? topRightSprites : topRightOuterSprites;
        case SwatchCorner::BottomRight:
            return filled ? bottomRightSprites : bottomRightOuterSprites;
        case SwatchCorner::BottomLeft:
            return filled ? bottomLeftSprites : bottomLeftOuterSprites;
    }
    // Reached only by a value outside the four corners, as every case above returns.
    ThrowUnknownCorner();
}

SwatchSet::SwatchDisplayInfo InnerOuterSwatchSet::GetInnerSwatchDisplayInfo(
    SwatchCorner forCorner, bool centre, bool left, bool right, bool bottom, bool top,
    bool bottomLeft, bool bottomRight, bool topLeft, bool topRight) const {
    const CornerSprites& sprites = SpritesOfCorner(forCorner, centre);
    const CornerNeighbours n = NeighboursOfCorner(forCorner, left, right, bottom, top, bottomLeft,
                                                  bottomRight, topLeft, topRight);
    // With neither n.a nor n.b set, the no-texture sprite needs both the centre and n.d to be
    // empty; either one filled gives the outer corner.
    if (!n.a && !n.b)
        return {centre || n.d ? sprites.outerCornerTexture : sprites.noTexture};
    // With an empty centre the sides swap roles: a diagonal like the centre is what
    // a filled centre's filled diagonal is.
    return {PickFilled(sprites, n.a, n.b, n.d == centre)};
}

SwatchSet::SwatchDisplayInfo InnerOuterSwatchSet::GetOuterSwatchDisplayInfo(OuterSwatchCorner, bool,
                                                                            bool, bool, bool, bool,
                                                                            bool, bool, bool,
                                                                            bool) const {
    return {engine::Sprite{}, engine::Quaternion{0.0f, 0.0f, 0.0f, 0.0f}};
}

SwatchSet::SwatchDisplayInfo InnerOuterSwatchSet::GetOuterSwatchDisplayInfo(
    SwatchCorner forCorner, bool centre, bool left, bool right, bool bottom, bool top,
    bool bottomLeft, bool bottomRight, bool topLeft, bool topRight) const {
    // Reads the outer record even though only a filled centre draws from it, and n.d plays no
    // part.
    const CornerSprites& sprites = SpritesOfCorner(forCorner, false);
    const CornerNeighbours n = NeighboursOfCorner(forCorner, left, right, bottom, top, bottomLeft,
                                                  bottomRight, topLeft, topRight);
    if (!centre)
        return {sprites.noTexture};
    // The reverse of the inner lookup: both set gives the outer corner here, while neither set
    // falls through to the inner corner.
    if (n.a && n.b)
        return {sprites.outerCornerTexture};
    if (n.a)
        return {sprites.nextEdgeFromCornerTexture};
    if (n.b)
        return {sprites.previousEdgeIntoStraightTexture};
    return {sprites.innerCornerTexture};
}
