#pragma once

#include <string>
#include <string_view>

#include "board/level/LevelData.h"

class GameBoard;
class GameDirector;

namespace engine {
class Transform;
}  // namespace engine

namespace solvane::testing {

// Boards written as text, one notation for every board test.
//
// Rows of space-separated tokens, top row first; the last row is y = 0 and the
// first token x = 0. A token is a base character and optional suffixes:
//   R G B Y P C   classic davi of those colours
//   .             an empty space without a diz
//   #             a gap
//   M H A D b     meteor, blackhole, airplane, discoball, baby bomb
//   a g n         anchor, trapped gemstone, nesting diz
//   suffix +      after M H A D: the super kind (super meteor, super blackhole,
//                 super airplane, super discoball)
//   suffix - | x  after a meteor: it attacks its row, its column, or both
//                 (without one a meteor draws Horizontal or Vertical at random)
//   suffix * ^ ~  a block, chain or ice tile over the cell
//   suffix s r    a soil or grass space under it
//   a digit last  the health of the cell's tile, or of its diz when it has no
//                 tile (tiles and nesting davi have 1 unless told)
// Example: "R~2 n3 .s M| D+^" is an ice tile with two lives over a red diz, a
// nesting diz with three layers, an empty soil cell, a column meteor and a
// chained super discoball.
//
// Building a board needs the templates of its kinds (Build refuses a diz kind
// without one with engine::NotSupportedException).
class AsciiBoard {
public:
    AsciiBoard() = delete;

    // engine::ArgumentException for an unknown token or rows of unequal length.
    static LevelData Parse(std::string_view rows);

    // A board made from the board's template (RegisterBoardItemTemplates),
    // initialised with the level and the director, and every cell filled through
    // the creation jobs (space, then diz, then tile), then told it is populated.
    static GameBoard* Build(const LevelData& level, GameDirector* director,
                            engine::Transform* parent = nullptr);
    // Fills the cells of an initialised board.
    static void Populate(GameBoard& board, const LevelData& level);

    // The board in the same notation (health and meteor directions left out),
    // rows joined by '\n'.
    static std::string Describe(const GameBoard& board);
};

}  // namespace solvane::testing
