#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "board/model/DizColor.h"
#include "board/rules/BoardItemGlob.h"
#include "foundation/grid/IntVector2.h"

class Diz;
class GameBoard;

// The match step's glob search, pass after pass on one board. It finds the
// same globs, in the same order and with the same members, as a whole-board
// GameBoardGlobs search, but reads every cell once into a flat table and
// searches the table, so no cell accessor, virtual call or cast runs per
// neighbour. Comparing the table with the last search's tells which cells
// changed (their diz moved, appeared, went, or changed colour, rest or
// matchability); a glob made of the same cells as one of the last search,
// none of them changed, is known to fit no shape when none fitted it then,
// so the shape test only runs where something changed.
//
// A board whose davi disagree with their cells about where they are is
// searched by GameBoardGlobs itself, and nothing is known of its globs.
class IncrementalGlobSearch {
public:
    IncrementalGlobSearch() = default;
    IncrementalGlobSearch(const IncrementalGlobSearch&) = delete;
    IncrementalGlobSearch& operator=(const IncrementalGlobSearch&) = delete;

    void Search(GameBoard& board);
    std::span<const BoardItemGlob> Globs() const { return {_globs.data(), _globCount}; }
    // The glob has the origin and members, in order, of one the last search
    // found, none of their cells changed since, and no shape fitted it then.
    bool KnownToFitNoShape(std::size_t glob) const;
    // The caller's shape test of a glob of this search (not needed for one
    // known to fit none): remembered for the next.
    void RecordShapeTest(std::size_t glob, bool someShapeFitted);
    // The next search takes every cell as changed.
    void Forget();

    // Cells whose entry differs from the last search's (all of them after
    // Forget, on a new board or a board of another size).
    std::size_t ChangedCellCount() const { return _changedCount; }

private:
    // Sixteen bytes without padding, so that two entries compare as two words.
    struct Cell {
        Diz* diz = nullptr;
        std::uint32_t color = 0;  // DizColor bits
        bool classic = false;
        bool matchable = false;
        bool onGameBoard = false;
        bool unused = false;
        bool SameAs(const Cell& other) const {
            return std::memcmp(this, &other, sizeof(Cell)) == 0;
        }
    };
    static_assert(sizeof(Cell) == 16 && std::has_unique_object_representations_v<Cell>);
    enum class ShapeResult : std::uint8_t { Untested, NoShape, SomeShape };
    struct GlobRecord {
        int origin = 0;
        std::size_t firstMember = 0;
        std::size_t memberCount = 0;
        ShapeResult result = ShapeResult::Untested;
        // Known before any test to fit no shape.
        bool known = false;
    };

    // Reads every cell into the table and marks those whose entry changed.
    bool ReadBoard(GameBoard& board);
    // Sizes the tables for a board of these dimensions; all cells changed.
    void StartTables(int columns, int rows);
    void SearchTable();
    void GlobFrom(int origin);
    void MarkGlobsKnownToFitNoShape();
    void SearchWithoutTable(GameBoard& board);
    BoardItemGlob& NextGlob();
    bool SameAsLastSearch(const GlobRecord& record, const GlobRecord& before) const;

    // The colour bits a neighbour of this cell joins a glob with: a matchable
    // classic diz's colour, else none (0 is DizColor::None).
    static std::uint32_t JoinBits(const Cell& cell) {
        return cell.classic && cell.matchable ? cell.color : 0u;
    }

    // The tables hold the board with a border of empty cells around it, so a
    // step to a neighbour needs no bounds test: cell (x, y) is at
    // (x + 1) * _stride + y + 1, column by column like the board.
    int Index(int x, int y) const { return (x + 1) * _stride + (y + 1); }

    const GameBoard* _previousBoard = nullptr;
    int _columns = -1;
    int _rows = -1;
    int _stride = 0;
    // The last read of each cell; the border stays empty.
    std::vector<Cell> _cells;
    // Per cell, JoinBits until a glob of this search takes the cell, then 0.
    std::vector<std::uint32_t> _open;
    // Per cell, 1 while its diz may still head a glob of this search: a diz on
    // a game board that no glob took yet.
    std::vector<std::uint8_t> _origin;
    std::vector<std::uint8_t> _changed;
    std::size_t _changedCount = 0;
    std::vector<BoardItemGlob> _globs;
    std::size_t _globCount = 0;
    // This search's globs as cells, and the last search's. The member lists
    // have room for every cell; _memberEnd counts this search's members.
    std::vector<GlobRecord> _records;
    std::vector<int> _memberCells;
    std::size_t _memberEnd = 0;
    std::vector<GlobRecord> _previousRecords;
    std::vector<int> _previousMemberCells;
    // Per cell, the last search's glob that had its origin there, or -1;
    // every entry is -1 between searches.
    std::vector<int> _previousGlobAtOrigin;
};
