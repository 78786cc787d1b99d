#include "board/rules/IncrementalGlobSearch.h"

#include <algorithm>
#include <utility>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/GameBoardGlobs.h"

void IncrementalGlobSearch::Search(GameBoard& board) {
    std::swap(_records, _previousRecords);
    std::swap(_memberCells, _previousMemberCells);
    _records.clear();
    _memberEnd = 0;
    _globCount = 0;
    if (!ReadBoard(board)) {
        SearchWithoutTable(board);
        return;
    }
    SearchTable();
}

void IncrementalGlobSearch::StartTables(int columns, int rows) {
    _columns = columns;
    _rows = rows;
    _stride = rows + 2;
    const auto cells = static_cast<std::size_t>((columns + 2) * _stride);
    _cells.assign(cells, Cell{});
    _open.assign(cells, 0);
    _origin.assign(cells, 0);
    _changed.assign(cells, 1);
    _changedCount = static_cast<std::size_t>(columns * rows);
    _previousGlobAtOrigin.assign(cells, -1);
    // Nothing of another board's (or another size's) globs is known here.
    _previousRecords.clear();
}

bool IncrementalGlobSearch::ReadBoard(GameBoard& board) {
    const Board::SpaceGrid* grid = board.GetBoardSpaceAsTwoDimensionalArray();
    const IntVector2 size = grid ? board.BoardSize() : IntVector2::zero;
    const int columns = std::max(0, size.x);
    const int rows = std::max(0, size.y);
    if (_previousBoard != &board || columns != _columns || rows != _rows) {
        StartTables(columns, rows);
    } else {
        std::fill(_changed.begin(), _changed.end(), std::uint8_t{0});
        _changedCount = 0;
    }
    _previousBoard = &board;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const BoardSpace* space = grid->IsInRange(x, y) ? grid->At(x, y).Get() : nullptr;
            Diz* diz = space ? space->HeldDiz() : nullptr;
            Cell fresh;
            if (diz) {
                // The search keys its cells by the diz's own idea of where it is.
                if (diz->CurrentIndices() != IntVector2{x, y})
                    return false;
                // The board's own davi are read through the space at hand; a
                // stranger's answers come the long way.
                const bool own = diz->OnBoard() == &board;
                fresh.diz = diz;
                fresh.color = static_cast<std::uint32_t>(diz->GetDizColor());
                fresh.classic = diz->GetBoardItemType() == BoardItemType::ClassicDiz;
                fresh.matchable =
                    own ? diz->CanBeMatchedUnderTile(space->HeldTile()) : diz->CanBeMatched();
                fresh.onGameBoard = own || diz->IsCurrentlyOnGameBoard();
            }
            const auto at = static_cast<std::size_t>(Index(x, y));
            _open[at] = JoinBits(fresh);
            _origin[at] = fresh.onGameBoard ? 1 : 0;
            Cell& kept = _cells[at];
            if (fresh.SameAs(kept))
                continue;
            kept = fresh;
            if (!_changed[at]) {
                _changed[at] = 1;
                ++_changedCount;
            }
        }
    }
    return true;
}

void IncrementalGlobSearch::SearchTable() {
    if (_memberCells.size() < _cells.size())
        _memberCells.resize(_cells.size());
    // Board order, column by column, as the whole-board search seeds its
    // globs; the border holds no diz. A diz with no neighbour to join it
    // heads a group of one, which is no glob: it is only taken, so that no
    // later glob takes it either.
    std::uint32_t* open = _open.data();
    const auto stride = static_cast<std::size_t>(_stride);
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (!_origin[i])
            continue;
        const std::uint32_t neighbours =
            open[i + stride] | open[i - stride] | open[i + 1] | open[i - 1];
        open[i] = 0;
        if ((neighbours & _cells[i].color) != 0)
            GlobFrom(static_cast<int>(i));
    }
    MarkGlobsKnownToFitNoShape();
}

void IncrementalGlobSearch::GlobFrom(int origin) {
    // Breadth first with the members as the queue: the order in which the
    // whole-board search takes them, wave by wave. A neighbour joins when its
    // join bits share one with the expanding diz's colour (colours are
    // compatible exactly when they share a bit); taking it clears its bits.
    // Neighbours in the whole-board search's order: right, left, up, down.
    std::uint32_t* open = _open.data();
    int* members = _memberCells.data();
    const std::size_t firstMember = _memberEnd;
    std::size_t end = firstMember;
    std::uint8_t* heads = _origin.data();
    open[origin] = 0;
    members[end++] = origin;
    const int steps[4] = {_stride, -_stride, 1, -1};
    for (std::size_t next = firstMember; next < end; ++next) {
        const int at = members[next];
        const std::uint32_t colour = _cells[static_cast<std::size_t>(at)].color;
        for (const int step : steps) {
            const int neighbour = at + step;
            if ((open[neighbour] & colour) == 0)
                continue;
            open[neighbour] = 0;
            heads[neighbour] = 0;
            members[end++] = neighbour;
        }
    }
    const std::size_t memberCount = end - firstMember;
    // Most davi head a group of one: only a glob is made into one.
    if (static_cast<int>(memberCount) <= GameBoardGlobs::MIN_ITEMS_PER_GLOB)
        return;
    _memberEnd = end;
    BoardItemGlob& glob = NextGlob();
    glob.Reset(_cells[static_cast<std::size_t>(origin)].diz);
    std::vector<BoardItem*>& items = glob.MutableItems();
    for (std::size_t i = firstMember; i < end; ++i)
        items.push_back(_cells[static_cast<std::size_t>(members[i])].diz);
    _records.push_back({origin, firstMember, memberCount, ShapeResult::Untested, false});
    ++_globCount;
}

void IncrementalGlobSearch::MarkGlobsKnownToFitNoShape() {
    // A glob that no shape fitted and whose cells all stand as they did is
    // still fitted by none, and stays known as such for the search after.
    for (std::size_t i = 0; i < _previousRecords.size(); ++i)
        _previousGlobAtOrigin[static_cast<std::size_t>(_previousRecords[i].origin)] =
            static_cast<int>(i);
    for (GlobRecord& record : _records) {
        const int previous = _previousGlobAtOrigin[static_cast<std::size_t>(record.origin)];
        if (previous < 0)
            continue;
        const GlobRecord& before = _previousRecords[static_cast<std::size_t>(previous)];
        if (before.result == ShapeResult::NoShape && SameAsLastSearch(record, before)) {
            record.known = true;
            record.result = ShapeResult::NoShape;
        }
    }
    for (const GlobRecord& record : _previousRecords)
        _previousGlobAtOrigin[static_cast<std::size_t>(record.origin)] = -1;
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
    _changedCount = static_cast<std::size_t>(_columns * _rows);
}

BoardItemGlob& IncrementalGlobSearch::NextGlob() {
    if (_globCount == _globs.size())
        _globs.emplace_back();
    return _globs[_globCount];
}

bool IncrementalGlobSearch::SameAsLastSearch(const GlobRecord& record,
                                             const GlobRecord& before) const {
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
    _memberEnd = 0;
}
