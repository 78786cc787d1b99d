#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/swatches/SwatchNeighbours.h"

class SwatchCell;

// Lays out one pooled swatch cell per position of a rectangle of filled and empty
// positions (a hint's outline), each drawn from its neighbour mask.
class SwatchGrid : public engine::Behaviour {
public:
    // The hint outline's cell; a grid can be pointed at any swatch cell template.
    static constexpr const char* CELL_PREFAB_PATH = "Prefabs/Gameplay/HintOutlineCell";
    static constexpr int POOL_SIZE = 25;
    static constexpr int POOL_INCREMENT = 1;

    using IndicesToWorldPosition = std::function<engine::Vector2(IntVector2)>;

    std::string cellPrefabPath = CELL_PREFAB_PATH;
    bool applyTint = false;
    engine::Color cellTint = engine::Color::White();
    // Handed to every hint cell laid out: whether a tutorial is in action.
    std::function<bool()> tutorialInAction;

    // Cleans up, then lays out a cell at every filled position of `filledArea` (every
    // position when `ignoreEmptyAreas` is false), at `indicesToWorldPosGetter`'s
    // position when one is given, else at the grid's own local (x, y), scaled by
    // `sizeRatio`.
    void ShowCellsForArea(const SwatchArea& filledArea,
                          const IndicesToWorldPosition& indicesToWorldPosGetter, float sizeRatio,
                          bool ignoreEmptyAreas);
    // Every cell back to its pool.
    void Cleanup();

    static SquareGridNeighborDirection GetNeighboursFromGrid(int x, int y,
                                                             const SwatchArea& filledArea);
    // The cell laid out at `position`, or null.
    SwatchCell* GetCellAtPosition(IntVector2 position) const;
    std::size_t CellCount() const { return _cells.size(); }

private:
    void SpawnCell(IntVector2 position, const engine::Vector2& at, float sizeRatio,
                   SquareGridNeighborDirection mask);

    std::unordered_map<IntVector2, engine::Ref<SwatchCell>> _cells;
};
