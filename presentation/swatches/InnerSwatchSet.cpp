/*
 * Picks sprites from separate art for each corner, so the rotation stays at its default of
 * identity. The inner lookup selects the corner's sprite group, turns the neighbours into that
 * corner's frame and lets PickFilled choose. The outer lookup serves the eight pieces around a
 * filled cell and chooses directly from the neighbour flags. In both, an unknown corner throws
 * even when the centre is empty.
 */
#include "presentation/swatches/InnerSwatchSet.h"

#include "engine/core/Exceptions.h"

const SwatchSet::CornerSprites& InnerSwatchSet::SpritesOfCorner(SwatchCorner corner) const {
    switch (corner) {
        case SwatchCorner::TopLeft:
            return topLeftSprites;
        case SwatchCorner::TopRight:
            return topRightSprites;
        case SwatchCorner::BottomRight:
            return bottomRightSprites;
        case SwatchCorner::BottomLeft:
            return bottomLeftSprites;
    }
    // An enum can hold a number outside its named values, so this is reachable through a cast. The
    // call never returns, which is why no return follows it.
    ThrowUnknownCorner();
}

SwatchSet::SwatchDisplayInfo InnerSwatchSet::GetInnerSwatchDisplayInfo(
    SwatchCorner forCorner, bool centre, bool left, bool right, bool bottom, bool top,
    bool bottomLeft, bool bottomRight, bool topLeft, bool topRight) const {
    // The corner is checked first, so a bad one fails whatever the centre is.
    const CornerSprites& sprites = SpritesOfCorner(forCorner);
    const CornerNeighbours n = NeighboursOfCorner(forCorner, left, right, bottom, top, bottomLeft,
                                                  bottomRight, topLeft, topRight);
    // The empty side uses the corner's own noTexture sprite, so a set can leave it empty or draw
    // something there.
    if (!centre)
        return {sprites.noTexture};
    return {PickFilled(sprites, n.a, n.b, n.d)};
}

SwatchSet::SwatchDisplayInfo InnerSwatchSet::GetOuterSwatchDisplayInfo(
    OuterSwatchCorner forCorner, bool centre, bool left, bool right, bool bottom, bool top,
    bool bottomLeft, bool bottomRight, bool topLeft, bool topRight) const {
    const OuterSprites& o = outerSprites;
    // Declared outside the lambda because pick returns a reference to it, which must stay valid
    // until the result is built below.
    const engine::Sprite none;
    auto pick = [&]() -> const engine::Sprite& {
        switch (forCorner) {
            case OuterSwatchCorner::AboveLeft:
                // A diagonal piece shows only when both neighbours beside it are empty; a filled
                // left or top cell already reaches that spot.
                return left || top ? none : o.tlOuter;
            case OuterSwatchCorner::Above:
                if (topLeft || topRight)
                    return none;
                // The strip runs straight through when both sides are filled. With only the left
                // filled it ends on the right, so trTop is used; with only the right filled, or
                // neither, tlTop is used.
                return left && right ? o.top : left ? o.trTop : o.tlTop;
            case OuterSwatchCorner::AboveRight:
                return right || top ? none : o.trOuter;
            case OuterSwatchCorner::Right:
                if (topRight)
                    return o.inner;
                return bottom && top ? o.right : top ? o.brRight : o.trRight;
            case OuterSwatchCorner::BelowRight:
                return right || bottom ? none : o.brOuter;
            case OuterSwatchCorner::Below:
                if (bottomLeft)
                    return none;
                return left && right ? o.below : left ? o.brBelow : o.blBelow;
            case OuterSwatchCorner::BelowLeft:
                return left || bottom ? none : o.blOuter;
            case OuterSwatchCorner::Left:
                if (bottomLeft || topLeft)
                    return none;
                return bottom && top ? o.left : top ? o.blLeft : o.tlLeft;
        }
        throw engine::ArgumentException("Unknown sprite corner");
    };
    const engine::Sprite& chosen = pick();
    (void)bottomRight;
    // The centre is tested after pick has run, so a bad corner is reported for empty cells too.
    return {centre ? chosen : none};
}
