#pragma once

#include "board/model/SquareGridNeighborDirection.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "presentation/swatches/SwatchSet.h"

// One of the four corner pieces of a swatch cell: it shows what its corner calls for
// given the cell's neighbour mask. A plain component, not a behaviour: a board holds
// a thousand of these and none of them needs a frame update.
class InnerSwatch : public engine::Component {
public:
    SwatchSet::SwatchCorner corner = SwatchSet::SwatchCorner::TopLeft;

    virtual void SetNeighborStates(SquareGridNeighborDirection filledCellsInDirection) = 0;
    virtual void TintSwatchColors(const engine::Color& colour) = 0;
};
