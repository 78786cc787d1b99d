#pragma once

#include <string_view>

#include "board/level/LevelData.h"

class GameBoard;

namespace solvane::bench {

// A 9 x 9 level whose every cell holds a classic diz of colour Random on an
// empty space, with five spawn colours.
LevelData FullRandomLevel9x9();
// A level from rows in the board notation's colour letters: R G B Y P C a
// classic diz of that colour, '#' a gap; top row first.
LevelData LevelFromRows(std::string_view rows);
// A board made from the board template, initialised with the level (no
// director) and populated from it.
GameBoard* MakePopulatedBoard(const LevelData& level);
// The same board with every cell filled exactly as painted: no repaint, no
// shuffle.
GameBoard* MakeBoardAsPainted(const LevelData& level);

}  // namespace solvane::bench
