/*
 * Holds the selection rules that the kinds of swatch set share. The mask overloads split a
 * neighbour mask into nine flags and call the virtual overload of the same name, where the derived
 * set chooses its sprite. That set can use NeighboursOfCorner to view any corner as the top-left
 * one, and PickFilled to choose from eight sprites with the result.
 */
#include "presentation/swatches/SwatchSet.h"

#include "engine/core/Exceptions.h"

namespace {

// Compares through the integer type, since the mask combines several enum values.
bool Has(SquareGridNeighborDirection mask, SquareGridNeighborDirection bit) {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(bit)) != 0;
}

}  // namespace

using D = SquareGridNeighborDirection;

SwatchSet::SwatchDisplayInfo SwatchSet::GetInnerSwatchDisplayInfo(SwatchCorner forCorner,
                                                                  D mask) const {
    // Ten arguments select the virtual overload, so this does not call itself. The flags are all
    // bool, so a swapped pair would compile unnoticed: Down goes to bottom and Up to top.
    return GetInnerSwatchDisplayInfo(forCorner, Has(mask, D::Center), Has(mask, D::Left),
                                     Has(mask, D::Right), Has(mask, D::Down), Has(mask, D::Up),
                                     Has(mask, D::Lower_Left), Has(mask, D::Lower_Right),
                                     Has(mask, D::Upper_Left), Has(mask, D::Upper_Right));
}

SwatchSet::SwatchDisplayInfo SwatchSet::GetOuterSwatchDisplayInfo(OuterSwatchCorner forCorner,
                                                                  D mask) const {
    return GetOuterSwatchDisplayInfo(forCorner, Has(mask, D::Center), Has(mask, D::Left),
                                     Has(mask, D::Right), Has(mask, D::Down), Has(mask, D::Up),
                                     Has(mask, D::Lower_Left), Has(mask, D::Lower_Right),
                                     Has(mask, D::Upper_Left), Has(mask, D::Upper_Right));
}

SwatchSet::CornerNeighbours SwatchSet::NeighboursOfCorner(SwatchCorner corner, bool left,
                                                          bool right, bool bottom, bool top,
                                                          bool bottomLeft, bool bottomRight,
                                                          bool topLeft, bool topRight) {
    // Each corner turned into the top-left one: A is the edge met first going
    // clockwise into the corner, B the one leaving it.
    switch (corner) {
        case SwatchCorner::TopLeft:
            return {top, left, topLeft};
        // Turning the top-right corner to the top-left brings the right neighbour to the top and
        // the top one to the left. With only right filled, the result is a = true, b = false, d =
        // false.
        case SwatchCorner::TopRight:
            return {right, top, topRight};
        case SwatchCorner::BottomRight:
            return {bottom, right, bottomRight};
        case SwatchCorner::BottomLeft:
            return {left, bottom, bottomLeft};
    }
    ThrowUnknownCorner();
}

const engine::Sprite& SwatchSet::PickFilled(const CornerSprites& sprites, bool a, bool b, bool d) {
    // The diagonal is ignored here: with both edges empty the corner is an outer one even if a
    // filled cell touches its tip.
    if (!a && !b)
        return sprites.outerCornerTexture;
    // One edge is empty, so a straight border runs through this corner. The diagonal tells whether
    // it goes on straight or meets an inner corner next door: a = false, b = true, d = true gives
    // nextEdgeFromCornerTexture.
    if (!a)
        return d ? sprites.nextEdgeFromCornerTexture : sprites.nextEdgeFromStraightTexture;
    if (!b)
        return d ? sprites.previousEdgeIntoCornerTexture : sprites.previousEdgeIntoStraightTexture;
    return d ? sprites.fullTexture : sprites.innerCornerTexture;
}

void SwatchSet::ThrowUnknownCorner() {
    // The misspelling is the message callers and logs already know.
    throw engine::ArgumentException("Unkown swatch corner");
}
