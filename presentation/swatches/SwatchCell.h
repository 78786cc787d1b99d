#pragma once

#include <array>

#include "board/model/SquareGridNeighborDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "presentation/swatches/InnerSwatch.h"

// One grid position of an auto-tiled area: four corner pieces that each draw their
// corner from the position's neighbour mask. A template may leave corners out. Like
// its corners, a plain component that the frame loop never visits.
class SwatchCell : public engine::Component {
public:
    engine::Ref<InnerSwatch> tlSwatch;
    engine::Ref<InnerSwatch> trSwatch;
    engine::Ref<InnerSwatch> brSwatch;
    engine::Ref<InnerSwatch> blSwatch;
    bool applyTint = false;
    engine::Color tint = engine::Color::White();
    // Quarter turns clockwise of the whole template: the mask is turned to match.
    int cellRotation = 0;
    SquareGridNeighborDirection neighbours = SquareGridNeighborDirection::None;

    virtual void SetSwatches(SquareGridNeighborDirection mask);
    void SetCellRotationAdjust(int rotations);

protected:
    std::array<InnerSwatch*, 4> PresentCorners() const;
};
