#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "foundation/grid/IntVector2.h"

namespace engine {
class Transform;
}  // namespace engine

// What draws the outline round a hint's cells: an auto-tiled grid of cell
// pieces in the board's effects layer. The hints visualiser only needs to show
// an area, take it down again and move its object between layers.
class IHintOutline {
public:
    // Indexed [x][y], the board's width by its height.
    using Area = std::vector<std::vector<bool>>;
    using CellToWorld = std::function<engine::Vector2(IntVector2)>;

    virtual ~IHintOutline() = default;

    virtual void ShowCellsForArea(const Area& area, const CellToWorld& cellToWorldPosition,
                                  float sizeRatio, bool ignoreEmptyAreas) = 0;
    // Every piece back to its pool.
    virtual void Cleanup() = 0;
    // The object the pieces hang under; null once it has gone.
    virtual engine::Transform* OutlineTransform() = 0;
};
