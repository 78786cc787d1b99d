#pragma once

#include "engine/core/Ref.h"
#include "presentation/hints/IHintOutline.h"

class SwatchGrid;

// The hint outline drawn by the board template's swatch grid of hint cells.
class SwatchGridHintOutline : public IHintOutline {
public:
    explicit SwatchGridHintOutline(SwatchGrid* grid);

    void ShowCellsForArea(const Area& area, const CellToWorld& cellToWorldPosition, float sizeRatio,
                          bool ignoreEmptyAreas) override;
    void Cleanup() override;
    engine::Transform* OutlineTransform() override;

private:
    engine::Ref<SwatchGrid> _grid;
};
