#pragma once

#include "engine/core/Ref.h"

class BoardItemVisual;
class Diz;
class GameBoard;

// A diz as it stood on its board when the handle was taken, for sequences that
// act on it later. It reads as missing once that diz is no longer in the grid:
// its object destroyed, broken and returned to its pool (even when the pool
// has handed the object out again as a new diz, which then carries another
// visual), or taken off its cell. A diz that only moved to another cell is
// still the same diz.
class DizOnBoardHandle {
public:
    DizOnBoardHandle() = default;
    explicit DizOnBoardHandle(Diz* diz);

    // The diz, or null when it is gone in any of the ways above.
    Diz* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<Diz> _diz;
    engine::Ref<BoardItemVisual> _visual;
    engine::Ref<GameBoard> _board;
};
