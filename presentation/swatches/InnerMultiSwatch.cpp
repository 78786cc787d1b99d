#include "presentation/swatches/InnerMultiSwatch.h"

void InnerMultiSwatch::SetNeighborStates(SquareGridNeighborDirection filledCellsInDirection) {
    _sprites.resize(swatchSets.size());
    for (std::size_t i = 0; i < swatchSets.size(); ++i) {
        // A missing set is an empty layer, not a broken corner.
        _sprites[i] = swatchSets[i]
                          ? swatchSets[i]->GetInnerSwatchDisplayInfo(corner, filledCellsInDirection)
                          : SwatchSet::SwatchDisplayInfo{};
    }
    DisplaySwatches(_sprites);
}
