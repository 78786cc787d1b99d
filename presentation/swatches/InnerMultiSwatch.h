#pragma once

#include <memory>
#include <vector>

#include "presentation/swatches/InnerSwatch.h"

// A corner piece drawn from several swatch sets at once (layers of one corner, such
// as a panel and its stroke), each set choosing its own sprite for the same mask.
class InnerMultiSwatch : public InnerSwatch {
public:
    std::vector<std::shared_ptr<const SwatchSet>> swatchSets;

    void SetNeighborStates(SquareGridNeighborDirection filledCellsInDirection) override;
    // One record per set, in the order of `swatchSets`.
    virtual void DisplaySwatches(const std::vector<SwatchSet::SwatchDisplayInfo>& infos) = 0;

private:
    // Kept between masks so a redraw does not allocate.
    std::vector<SwatchSet::SwatchDisplayInfo> _sprites;
};
