/*
 * Answers whether a move exists by copying the board into a flat table of cells and trying swaps
 * there. Search reads the board, prepares the shape orientations, and then looks for a power-up
 * swap before the costlier match trials. Each trial swaps two table cells, floods out from the
 * moved diz to collect its glob, and slides the shapes over the glob's box. The trials share the
 * scratch lists and the table, so each one has to leave the table and the taken marks as it found
 * them.
 */
#include "board/rules/AnyMoveSearch.h"

#include <algorithm>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemMatchShape.h"

namespace {

// Right, left, up, down: the neighbours a swap or a glob may reach.
constexpr int SIDE_OFFSETS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

AnyMoveSearch::Answer AnyMoveSearch::Search(GameBoard& board,
                                            std::span<const BoardItemMatchShape> shapes) {
    // A refused board leaves the table half filled, so nothing may be concluded from it.
    if (!ReadBoard(board))
        return Answer::Undecided;
    CompileShapes(shapes);
    if (HasPowerUpSwap() || HasMatchMove())
        return Answer::HasMove;
    return Answer::NoMove;
}

// Fills one table cell per board cell. Without a grid the size is zero, the table stays empty, and
// the search ends in NoMove.
bool AnyMoveSearch::ReadBoard(GameBoard& board) {
    const Board::SpaceGrid* grid = board.GetBoardSpaceAsTwoDimensionalArray();
    const IntVector2 size = grid ? board.BoardSize() : IntVector2::zero;
    _columns = std::max(0, size.x);
    _rows = std::max(0, size.y);
    // Every cell is reset to its defaults, so one without a diz is neither movable nor triggerable
    // and can take no part in a swap.
    _cells.assign(static_cast<std::size_t>(_columns * _rows), Cell{});
    _taken.assign(_cells.size(), 0);
    for (int x = 0; x < _columns; ++x) {
        for (int y = 0; y < _rows; ++y) {
            const BoardSpace* space = grid->IsInRange(x, y) ? grid->At(x, y).Get() : nullptr;
            const Diz* diz = space ? space->HeldDiz() : nullptr;
            if (!diz)
                continue;
            // A diz that names another cell than the one holding it would make
            // the trials below disagree with the model's: the full search decides.
            if (diz->CurrentIndices() != IntVector2{x, y})
                return false;
            Cell& cell = _cells[static_cast<std::size_t>(Index(x, y))];
            const BoardItemType type = diz->GetBoardItemType();
            cell.hasDiz = true;
            cell.color = diz->GetDizColor();
            cell.classic = type == BoardItemType::ClassicDiz;
            cell.powerUp = AreTypesCompatible(type, BoardItemType::ALL_POWERUPS);
            // The board's own davi are read through the space at hand; a
            // stranger's answers come the long way.
            const bool own = diz->OnBoard() == &board;
            const Tile* tile = space->HeldTile();
            cell.matchable = own ? diz->CanBeMatchedUnderTile(tile) : diz->CanBeMatched();
            const bool interactable =
                own ? diz->IsInteractableUnderTile(tile) : diz->IsInteractable();
            cell.movable = cell.matchable && interactable;
            // A power-up need not be matchable to be triggered, unlike a movable diz; it needs
            // touch access and a space that can be passed through.
            cell.triggerable = cell.powerUp && interactable && board.CanPassThroughSpace({x, y});
            cell.onGameBoard = own || diz->IsCurrentlyOnGameBoard();
        }
    }
    return true;
}

// Flattens every rotation of every shape into a list of its filled cells, so a fit test visits
// only those.
void AnyMoveSearch::CompileShapes(std::span<const BoardItemMatchShape> shapes) {
    // The list is recognised by address and length alone, so the shapes behind it must stay
    // unchanged between searches for the kept orientations to hold.
    if (_compiledFrom == shapes.data() && _compiledCount == shapes.size())
        return;
    _orientations.clear();
    for (const BoardItemMatchShape& shape : shapes) {
        for (const Array2D<bool>& grid : shape.GetAllGridCoordinatesForShapeRotations()) {
            Orientation orientation;
            orientation.width = grid.Length0();
            orientation.height = grid.Length1();
            orientation.required = shape.TotalDaviInShape();
            for (int y = 0; y < grid.Length1(); ++y) {
                for (int x = 0; x < grid.Length0(); ++x) {
                    if (grid.At(x, y))
                        orientation.cells.push_back({x, y});
                }
            }
            // Fewer cells than the shape asks for never fit (the shape test's rule).
            if (static_cast<int>(orientation.cells.size()) >= orientation.required)
                _orientations.push_back(std::move(orientation));
        }
    }
    _compiledFrom = shapes.data();
    _compiledCount = shapes.size();
}

// One triggerable power-up beside one movable diz is enough; no match has to come of the swap.
bool AnyMoveSearch::HasPowerUpSwap() const {
    for (int x = 0; x < _columns; ++x) {
        for (int y = 0; y < _rows; ++y) {
            if (!_cells[static_cast<std::size_t>(Index(x, y))].triggerable)
                continue;
            for (const auto& offset : SIDE_OFFSETS) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (InBoard(nx, ny) && _cells[static_cast<std::size_t>(Index(nx, ny))].movable)
                    return true;
            }
        }
    }
    return false;
}

// A cheap test made before a trial: some side neighbour must be a classic diz whose colour bits
// all lie within the given colour.
bool AnyMoveSearch::HasClassicNeighbourWithin(int x, int y, DizColor color) const {
    for (const auto& offset : SIDE_OFFSETS) {
        const int nx = x + offset[0];
        const int ny = y + offset[1];
        if (!InBoard(nx, ny))
            continue;
        const Cell& cell = _cells[static_cast<std::size_t>(Index(nx, ny))];
        if (cell.classic && (color & cell.color) == cell.color)
            return true;
    }
    return false;
}

// Only the glob of the moved diz is examined, so each pair is tried from both sides: once with the
// first cell as the mover, and again when the loop reaches the second.
bool AnyMoveSearch::HasMatchMove() {
    for (int x = 0; x < _columns; ++x) {
        for (int y = 0; y < _rows; ++y) {
            const int from = Index(x, y);
            const Cell& mover = _cells[static_cast<std::size_t>(from)];
            if (!mover.movable)
                continue;
            for (const auto& offset : SIDE_OFFSETS) {
                const int px = x + offset[0];
                const int py = y + offset[1];
                if (!InBoard(px, py) || !_cells[static_cast<std::size_t>(Index(px, py))].movable ||
                    !HasClassicNeighbourWithin(px, py, mover.color))
                    continue;
                if (TrialMakesMatch(from, Index(px, py)))
                    return true;
            }
        }
    }
    return false;
}

// The references name table slots, not davi, so after the first swap the mover's data sits at
// `to`, where the glob has to start. The second swap must run whatever the result, or later trials
// would see a changed board.
bool AnyMoveSearch::TrialMakesMatch(int from, int to) {
    auto& a = _cells[static_cast<std::size_t>(from)];
    auto& b = _cells[static_cast<std::size_t>(to)];
    std::swap(a, b);
    const bool fits = GlobFromFits(to);
    std::swap(a, b);
    return fits;
}

// Collects the glob by a flood fill over the swapped table. The origin is not tested for being
// classic; that is asked only of the cells reached from it.
bool AnyMoveSearch::GlobFromFits(int origin) {
    const Cell& head = _cells[static_cast<std::size_t>(origin)];
    if (!head.onGameBoard)
        return false;
    // The glob is every cell reachable from the origin through side neighbours
    // that are matchable classic davi of a colour compatible with the member
    // they are reached from; which member reaches a cell first does not change
    // the set.
    _members.clear();
    _frontier.clear();
    _frontier.push_back(origin);
    // Cells are marked when queued rather than when visited, so a cell with several neighbours in
    // the glob enters the list once.
    _taken[static_cast<std::size_t>(origin)] = 1;
    while (!_frontier.empty()) {
        const int at = _frontier.back();
        _frontier.pop_back();
        _members.push_back(at);
        // Undoes Index, which is x * _rows + y: with 9 rows, 21 gives column 2 and row 3.
        const int ax = at / _rows;
        const int ay = at % _rows;
        const DizColor color = _cells[static_cast<std::size_t>(at)].color;
        for (const auto& offset : SIDE_OFFSETS) {
            const int nx = ax + offset[0];
            const int ny = ay + offset[1];
            if (!InBoard(nx, ny))
                continue;
            const int next = Index(nx, ny);
            const Cell& candidate = _cells[static_cast<std::size_t>(next)];
            if (_taken[static_cast<std::size_t>(next)] || !candidate.classic ||
                !candidate.matchable || !AreDizColorsCompatible(candidate.color, color))
                continue;
            _taken[static_cast<std::size_t>(next)] = 1;
            _frontier.push_back(next);
        }
    }
    // Every marked cell has ended up in _members, so this clears all marks without touching the
    // whole board. It comes before the size test because the early return would otherwise leave
    // marks for the next trial.
    for (const int member : _members)
        _taken[static_cast<std::size_t>(member)] = 0;
    // A group becomes a glob only with more than two members.
    if (_members.size() <= 2)
        return false;
    return AnyShapeFits(head.color);
}

// Finds the members' bounding box, marks the usable cells in it and tries each orientation at
// every offset. _members always holds at least the origin here, so the box is never empty.
bool AnyMoveSearch::AnyShapeFits(DizColor originColor) {
    int lowX = _columns;
    int lowY = _rows;
    int highX = -1;
    int highY = -1;
    for (const int member : _members) {
        lowX = std::min(lowX, member / _rows);
        highX = std::max(highX, member / _rows);
        lowY = std::min(lowY, member % _rows);
        highY = std::max(highY, member % _rows);
    }
    const int width = highX - lowX + 1;
    const int height = highY - lowY + 1;
    // A box cell counts for a shape when its member is of the origin's colour.
    _box.assign(static_cast<std::size_t>(width * height), 0);
    // Colours were compared from neighbour to neighbour during the fill, so a member may be
    // incompatible with the origin; such a member widens the box but stays 0 in it. The index is
    // column-major within the box: with 9 rows, member 21 at (2, 3), a low corner of (1, 2) and
    // height 3, it is 1 * 3 + 1 = 4.
    for (const int member : _members) {
        const Cell& cell = _cells[static_cast<std::size_t>(member)];
        if (cell.matchable && AreDizColorsCompatible(cell.color, originColor))
            _box[static_cast<std::size_t>((member / _rows - lowX) * height + member % _rows -
                                          lowY)] = 1;
    }
    for (const Orientation& orientation : _orientations) {
        if (orientation.width > width || orientation.height > height)
            continue;
        // The last offset still keeps the orientation inside the box: height 4 in the box and 3 in
        // the shape gives offsets 0 and 1.
        for (int py = 0; py <= height - orientation.height; ++py) {
            for (int px = 0; px <= width - orientation.width; ++px) {
                // Only the cells the shape asks for are checked, so extra members around them do
                // not prevent a fit.
                const bool fits = std::all_of(
                    orientation.cells.begin(), orientation.cells.end(), [&](IntVector2 cell) {
                        return _box[static_cast<std::size_t>((px + cell.x) * height + py +
                                                             cell.y)] != 0;
                    });
                if (fits)
                    return true;
            }
        }
    }
    return false;
}
