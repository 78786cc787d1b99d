/*
 * Passes one neighbour mask to whichever corner pieces exist, then tints them if asked.
 */
#include "presentation/swatches/SwatchCell.h"

#include "board/model/SquareGridNeighborDirectionUtil.h"

std::array<InnerSwatch*, 4> SwatchCell::PresentCorners() const {
    return {tlSwatch.Get(), trSwatch.Get(), brSwatch.Get(), blSwatch.Get()};
}

void SwatchCell::SetSwatches(SquareGridNeighborDirection mask) {
    // The mask is stored before it is turned, so a later rotation change starts from the original
    // and turns do not add up.
    neighbours = mask;
    if (cellRotation > 0)
        mask = SquareGridNeighborDirectionUtil::RotateNeighbourDirection(mask, cellRotation);
    for (InnerSwatch* swatch : PresentCorners()) {
        if (swatch)
            swatch->SetNeighborStates(mask);
    }
    if (!applyTint)
        return;
    for (InnerSwatch* swatch : PresentCorners()) {
        if (swatch)
            swatch->TintSwatchColors(tint);
    }
}

void SwatchCell::SetCellRotationAdjust(int rotations) {
    cellRotation = rotations;
    // None means there is nothing to redraw yet; the next SetSwatches uses the new rotation.
    if (neighbours != SquareGridNeighborDirection::None)
        SetSwatches(neighbours);
}
