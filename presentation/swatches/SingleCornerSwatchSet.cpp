/*
 * Serves all four corners from the top-left corner's sprites by returning a rotation along with
 * the sprite. Neighbours are first turned into the top-left frame, so one set of choices fits
 * every corner.
 */
#include "presentation/swatches/SingleCornerSwatchSet.h"

#include "engine/core/Exceptions.h"

engine::Quaternion SingleCornerSwatchSet::BaseRotation(SwatchCorner corner) {
    switch (corner) {
        case SwatchCorner::TopLeft:
            return engine::Quaternion::Identity();
        case SwatchCorner::TopRight:
            // Negative angles turn clockwise, so each corner lies a further quarter turn from the
            // top-left.
            return engine::Quaternion::Euler(0.0f, 0.0f, -90.0f);
        case SwatchCorner::BottomRight:
            return engine::Quaternion::Euler(0.0f, 0.0f, 180.0f);
        case SwatchCorner::BottomLeft:
            return engine::Quaternion::Euler(0.0f, 0.0f, -270.0f);
    }
    ThrowUnknownCorner();
}

SwatchSet::SwatchDisplayInfo SingleCornerSwatchSet::GetInnerSwatchDisplayInfo(
    SwatchCorner forCorner, bool centre, bool left, bool right, bool bottom, bool top,
    bool bottomLeft, bool bottomRight, bool topLeft, bool topRight) const {
    const engine::Quaternion r = BaseRotation(forCorner);
    const CornerNeighbours n = NeighboursOfCorner(forCorner, left, right, bottom, top, bottomLeft,
                                                  bottomRight, topLeft, topRight);
    const SingleCornerSprites& s = topLeftSprites;
    if (!centre)
        return {engine::Sprite{}, r};
    if (!n.a && !n.b)
        return {s.outerCornerTexture, r};
    // The one edge sprite runs along the top; an edge along the side is it turned once more.
    if (!n.a)
        return {s.topEdgeTexture, r};
    // For the top-right corner B is the top neighbour: its base of -90 plus 90 gives 0, so the
    // edge sprite lies along the top again.
    if (!n.b)
        return {s.topEdgeTexture, r * engine::Quaternion::Euler(0.0f, 0.0f, 90.0f)};
    // With both edges filled, only an empty diagonal leaves a notch to draw.
    return {n.d ? s.fullTexture : s.innerCornerTexture, r};
}

SwatchSet::SwatchDisplayInfo SingleCornerSwatchSet::GetOuterSwatchDisplayInfo(
    OuterSwatchCorner, bool, bool, bool, bool, bool, bool, bool, bool, bool) const {
    throw engine::NotImplementedException();
}
