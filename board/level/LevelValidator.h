#pragma once

#include <string>

#include "board/level/LevelData.h"

// Judges a level once it is read and migrated, so that the game only ever sees boards it
// can build and goals it can count. Refuses (LevelFormatException naming the file, the cell
// or field, and the reason):
// - fewer than one move; a size outside 2-12 columns by 2-9 rows; a cell count other than
//   width * height;
// - a diz, tile or space kind that is not one single kind of its family with a class in the
//   game (WaterTile and AppleBucketSpace have none); a cell without a space; a diz or tile
//   on a gap; a classic diz without a colour; a diz colour that is not None, Random or one real
//   colour; a coloured tile or space; a negative health; more lives than an item that takes
//   several hits can show (MAX_LIVES); an unknown direction;
// - a spawn option other than 0-2, or one whose colour list in SpawnOptionsConfig is missing
//   or holds no colour;
// - a goal without a variant, a colour goal without a real colour, a kind goal whose mask
//   names no kind the game has, and an amount below 1 (soil and grass goals, sized for each
//   game, may write 0);
// - a tutorial step whose placement or category is unknown or which highlights a cell off
//   the board.
class LevelValidator {
public:
    LevelValidator() = delete;

    // The most lives an item that takes several hits (ice, block and chain tiles, nesting
    // davi) may start with: its visual draws one sprite for each, and a board holding one
    // with more could not be built. Health 0 starts it with one life.
    static constexpr int MAX_LIVES = 3;

    static void Validate(const LevelData& levelData, const std::string& file);
};
