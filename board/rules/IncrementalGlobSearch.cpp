#include "board/rules/IncrementalGlobSearch.h"

#include <algorithm>
#include <utility>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/GameBoardGlobs.h"

namespace {

// The whole-board search's neighbour order: right, left, up, down. A glob's
// members come out in that order.
constexpr int SIDE_OFFSETS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void IncrementalGlobSearch::Search(GameBoard& board) {
    std::swap(_records, _previousRecords);
    std::swap(_memberCells, _previousMemberCells);
    _records.clear();
    _memberCells.clear();
    _globCount = 0;
    if (!ReadBoard(board)) {
        SearchWithoutTable(board);
        return;
    }
    MarkChanges(board);
    SearchTable();
}

bool IncrementalGlobSearch::ReadBoard(GameBoard& board) {
    std::swap(_cells, _previousCells);
    const Board::SpaceGrid* grid = board.GetBoardSpaceAsTwoDimensionalArray();
    const IntVector2 size = grid ? board.BoardSize() : IntVector2::zero;
    _columns = std::max(0, size.x);
    _rows = std::max(0, size.y);
    _cells.assign(static_cast<std::size_t>(_columns * _rows), Cell{});
    for (int x = 0; x < _columns; ++x) {
        for (int y = 0; y < _rows; ++y) {
            const BoardSpace* space = grid->IsInRange(x, y) ? grid->At(x, y).Get() : nullptr;
            Diz* diz = space ? space->HeldDiz() : nullptr;
            if (!diz)
                continue;
            // The search keys its cells by the diz's own idea of where it is.
            if (diz->CurrentIndices() != IntVector2{x, y})
                return false;
            Cell& cell = _cells[static_cast<std::size_t>(Index(x, y))];
            cell.diz = diz;
            cell.color = diz->GetDizColor();
            cell.classic = diz->GetBoardItemType() == BoardItemType::ClassicDiz;
            cell.matchable = diz->CanBeMatched();
            // The board's own davi are on it; the cast is only for a stranger.
            cell.onGameBoard = diz->OnBoard() == &board || diz->IsCurrentlyOnGameBoard();
        }
    }
    return true;
}

void IncrementalGlobSearch::MarkChanges(const GameBoard& board) {
    const bool sameGrid = _previousBoard == &board && _previousColumns == _columns &&
                          _previousRows == _rows && _previousCells.size() == _cells.size();
    _changed.assign(_cells.size(), sameGrid ? 0 : 1);
    _changedCount = sameGrid ? 0 : _cells.size();
    if (sameGrid) {
        for (std::size_t i = 0; i < _cells.size(); ++i) {
            if (_cells[i] == _previousCells[i])
                continue;
            _changed[i] = 1;
            ++_changedCount;
        }
    } else {
        // Nothing of another board's (or another size's) globs is known here.
        _previousRecords.clear();
        _previousMemberCells.clear();
    }
    _previousGlobAtOrigin.assign(_cells.size(), -1);
    for (std::size_t i = 0; i < _previousRecords.size(); ++i)
        _previousGlobAtOrigin[static_cast<std::size_t>(_previousRecords[i].origin)] =
            static_cast<int>(i);
    _previousBoard = &board;
    _previousColumns = _columns;
    _previousRows = _rows;
}

void IncrementalGlobSearch::SearchTable() {
    _taken.assign(_cells.size(), 0);
    // Board order, column by column, as the whole-board search seeds its globs.
    for (int i = 0; i < static_cast<int>(_cells.size()); ++i) {
        const Cell& cell = _cells[static_cast<std::size_t>(i)];
        if (cell.diz && !_taken[static_cast<std::size_t>(i)] && cell.onGameBoard)
            GlobFrom(i);
    }
    // A glob that no shape fitted and whose cells all stand as they did is
    // still fitted by none, and stays known as such for the search after.
    for (GlobRecord& record : _records) {
        const int previous = _previousGlobAtOrigin[static_cast<std::size_t>(record.origin)];
        if (previous >= 0 &&
            _previousRecords[static_cast<std::size_t>(previous)].result == ShapeResult::NoShape &&
            SameAsLastSearch(record)) {
            record.known = true;
            record.result = ShapeResult::NoShape;
        }
    }
}

void IncrementalGlobSearch::GlobFrom(int origin) {
    // Breadth first with the members as the queue: the order in which the
    // whole-board search takes them, wave by wave.
    const std::size_t firstMember = _memberCells.size();
    _taken[static_cast<std::size_t>(origin)] = 1;
    _memberCells.push_back(origin);
    for (std::size_t next = firstMember; next < _memberCells.size(); ++next)
        AddNewNeighbours(_memberCells[next]);
    const std::size_t memberCount = _memberCells.size() - firstMember;
    // Most davi head a group of one: only a glob is made into one.
    if (static_cast<int>(memberCount) <= GameBoardGlobs::MIN_ITEMS_PER_GLOB) {
        _memberCells.resize(firstMember);
        return;
    }
    BoardItemGlob& glob = NextGlob();
    glob.Reset(_cells[static_cast<std::size_t>(origin)].diz);
    std::vector<BoardItem*>& members = glob.MutableItems();
    for (std::size_t i = firstMember; i < _memberCells.size(); ++i)
        members.push_back(_cells[static_cast<std::size_t>(_memberCells[i])].diz);
    _records.push_back({origin, firstMember, memberCount, ShapeResult::Untested, false});
    ++_globCount;
}

void IncrementalGlobSearch::AddNewNeighbours(int at) {
    const Cell& expanding = _cells[static_cast<std::size_t>(at)];
    const int ax = at / _rows;
    const int ay = at % _rows;
    for (const auto& offset : SIDE_OFFSETS) {
        const int nx = ax + offset[0];
        const int ny = ay + offset[1];
        if (nx < 0 || nx >= _columns || ny < 0 || ny >= _rows)
            continue;
        const int next = Index(nx, ny);
        const Cell& candidate = _cells[static_cast<std::size_t>(next)];
        if (!candidate.classic || !candidate.matchable || _taken[static_cast<std::size_t>(next)] ||
            !AreDizColorsCompatible(candidate.color, expanding.color))
            continue;
        _taken[static_cast<std::size_t>(next)] = 1;
        _memberCells.push_back(next);
    }
}

void IncrementalGlobSearch::SearchWithoutTable(GameBoard& board) {
    GameBoardGlobs whole(&board);
    for (const BoardItemGlob& found : whole.GlobsOnBoard()) {
        BoardItemGlob& glob = NextGlob();
        glob.Reset(static_cast<Diz*>(found.OriginItem()));
        glob.MutableItems() = found.ItemsWithinGlob();
        ++_globCount;
    }
    Forget();
}

BoardItemGlob& IncrementalGlobSearch::NextGlob() {
    if (_globCount == _globs.size())
        _globs.emplace_back();
    return _globs[_globCount];
}

bool IncrementalGlobSearch::SameAsLastSearch(const GlobRecord& record) const {
    const int previous = _previousGlobAtOrigin[static_cast<std::size_t>(record.origin)];
    if (previous < 0)
        return false;
    const GlobRecord& before = _previousRecords[static_cast<std::size_t>(previous)];
    if (before.memberCount != record.memberCount)
        return false;
    for (std::size_t i = 0; i < record.memberCount; ++i) {
        const int cell = _memberCells[record.firstMember + i];
        if (cell != _previousMemberCells[before.firstMember + i] ||
            _changed[static_cast<std::size_t>(cell)])
            return false;
    }
    return true;
}

bool IncrementalGlobSearch::KnownToFitNoShape(std::size_t glob) const {
    return glob < _records.size() && _records[glob].known;
}

void IncrementalGlobSearch::RecordShapeTest(std::size_t glob, bool someShapeFitted) {
    if (glob < _records.size())
        _records[glob].result = someShapeFitted ? ShapeResult::SomeShape : ShapeResult::NoShape;
}

void IncrementalGlobSearch::Forget() {
    _previousBoard = nullptr;
    _records.clear();
    _memberCells.clear();
}
