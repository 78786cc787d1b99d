/*
 * Passes the outline calls on to a swatch grid it refers to but does not own. When that grid is
 * gone, showing and cleaning up do nothing.
 */
#include "presentation/hints/SwatchGridHintOutline.h"

#include "presentation/swatches/SwatchGrid.h"

SwatchGridHintOutline::SwatchGridHintOutline(SwatchGrid* grid) : _grid(grid) {}

void SwatchGridHintOutline::ShowCellsForArea(const Area& area,
                                             const CellToWorld& cellToWorldPosition,
                                             float sizeRatio, bool ignoreEmptyAreas) {
    if (SwatchGrid* grid = _grid.Get())
        grid->ShowCellsForArea(area, cellToWorldPosition, sizeRatio, ignoreEmptyAreas);
}

void SwatchGridHintOutline::Cleanup() {
    if (SwatchGrid* grid = _grid.Get())
        grid->Cleanup();
}

// Null makes the hints visualiser skip moving the outline between layers.
engine::Transform* SwatchGridHintOutline::OutlineTransform() {
    SwatchGrid* grid = _grid.Get();
    return grid ? grid->GetTransform() : nullptr;
}
