#pragma once

#include <memory>

#include "presentation/swatches/InnerSwatch.h"

// A corner piece drawn from one swatch set. A piece without a set shows nothing and
// says so once, so a broken template is seen without failing the board.
class InnerSingleSwatch : public InnerSwatch {
public:
    std::shared_ptr<const SwatchSet> swatchSet;

    void SetNeighborStates(SquareGridNeighborDirection filledCellsInDirection) override;
    virtual void DisplaySwatch(const SwatchSet::SwatchDisplayInfo& info) = 0;

private:
    bool _reportedMissingSet = false;
};
