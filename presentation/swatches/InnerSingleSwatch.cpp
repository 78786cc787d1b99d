/*
 * Turns a cell's neighbour mask into one sprite with its rotation, looked up in the swatch set for
 * this piece's corner, and hands it to DisplaySwatch; without a set it passes an empty sprite.
 */
#include "presentation/swatches/InnerSingleSwatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void InnerSingleSwatch::SetNeighborStates(SquareGridNeighborDirection filledCellsInDirection) {
    if (!swatchSet) {
        if (!_reportedMissingSet)
            engine::Log::Error("Swatch corner " + GetGameObject()->Name() + " has no swatch set.");
        _reportedMissingSet = true;
        DisplaySwatch({});
        return;
    }
    DisplaySwatch(swatchSet->GetInnerSwatchDisplayInfo(corner, filledCellsInDirection));
}
