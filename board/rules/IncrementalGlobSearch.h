#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
    struct Cell {
        Diz* diz = nullptr;
        DizColor color = DizColor::None;
        bool classic = false;
        bool matchable = false;
        bool onGameBoard = false;
        bool operator==(const Cell&) const = default;
    };
    enum class ShapeResult : std::uint8_t { Untested, NoShape, SomeShape };
    struct GlobRecord {
        int origin = 0;
        std::size_t firstMember = 0;
        std::size_t memberCount = 0;
        ShapeResult result = ShapeResult::Untested;
        // Known before any test to fit no shape.
        bool known = false;
    };

    bool ReadBoard(GameBoard& board);
    void MarkChanges(const GameBoard& board);
    void SearchTable();
    void GlobFrom(int origin);
    void AddNewNeighbours(int at);
    void SearchWithoutTable(GameBoard& board);
    BoardItemGlob& NextGlob();
    bool SameAsLastSearch(const GlobRecord& record) const;

    int Index(int x, int y) const { return x * _rows + y; }

    const GameBoard* _board = nullptr;
    const GameBoard* _previousBoard = nullptr;
    int _columns = 0;
    int _rows = 0;
    int _previousColumns = -1;
    int _previousRows = -1;
    std::vector<Cell> _cells;
    std::vector<Cell> _previousCells;
    std::vector<std::uint8_t> _changed;
    std::size_t _changedCount = 0;
    std::vector<std::uint8_t> _taken;
    std::vector<BoardItemGlob> _globs;
    std::size_t _globCount = 0;
    // This search's globs as cells, and the last search's.
    std::vector<GlobRecord> _records;
    std::vector<int> _memberCells;
    std::vector<GlobRecord> _previousRecords;
    std::vector<int> _previousMemberCells;
    // Per cell, the last search's glob that had its origin there, or -1.
    std::vector<int> _previousGlobAtOrigin;
};
