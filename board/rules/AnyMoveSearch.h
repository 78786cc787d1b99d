#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/model/DizColor.h"
#include "foundation/grid/IntVector2.h"

class BoardItemMatchShape;
class Diz;
class GameBoard;

// The turn's yes/no question "has the player any move", asked after every
// turn and for every arrangement a shuffle tries. It answers exactly what the
// full possible-move search of GameBoardMatchUtilities would (some power-up
// swap, or some one-cell swap whose moved diz then heads a glob a match shape
// fits), but it reads every cell once into a flat table and tries the swaps
// in that table: no diz is moved, no cell accessor, virtual call or cast runs
// per trial, and the first move found ends the search.
//
// The tables are kept, so a search on a board of the same size allocates
// nothing. A board whose davi disagree with their cells about where they are
// is left to the full search (Answer::Undecided).
class AnyMoveSearch {
public:
    enum class Answer { NoMove, HasMove, Undecided };

    Answer Search(GameBoard& board, std::span<const BoardItemMatchShape> shapes);

private:
    // What the search needs of one cell, read once per search.
    struct Cell {
        DizColor color = DizColor::None;
        bool hasDiz = false;
        bool classic = false;
        bool powerUp = false;
        // Diz::CanBeMatched.
        bool matchable = false;
        // Matchable and open to the player's touch.
        bool movable = false;
        // A power-up that may be set off by a swap from here.
        bool triggerable = false;
        bool onGameBoard = false;
    };
    // One orientation of a shape as a list of cells.
    struct Orientation {
        int width = 0;
        int height = 0;
        int required = 0;
        std::vector<IntVector2> cells;
    };

    bool ReadBoard(GameBoard& board);
    void CompileShapes(std::span<const BoardItemMatchShape> shapes);
    bool HasPowerUpSwap() const;
    bool HasMatchMove();
    bool HasClassicNeighbourWithin(int x, int y, DizColor color) const;
    // Swaps the two cells in the table, looks for a fitting glob headed by the
    // diz now at `to`, and swaps back.
    bool TrialMakesMatch(int from, int to);
    bool GlobFromFits(int origin);
    bool AnyShapeFits(DizColor originColor);

    int Index(int x, int y) const { return x * _rows + y; }
    bool InBoard(int x, int y) const { return x >= 0 && x < _columns && y >= 0 && y < _rows; }

    int _columns = 0;
    int _rows = 0;
    std::vector<Cell> _cells;
    std::vector<std::uint8_t> _taken;
    std::vector<int> _frontier;
    std::vector<int> _wave;
    std::vector<int> _members;
    // The glob's box: 1 where a member fits the glob's origin colour.
    std::vector<std::uint8_t> _box;
    std::vector<Orientation> _orientations;
    const BoardItemMatchShape* _compiledFrom = nullptr;
    std::size_t _compiledCount = 0;
};
