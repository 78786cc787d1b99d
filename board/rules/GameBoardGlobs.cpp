/*
 * Finds connected groups of matching davi by flood fill. A search resets the glob count and the
 * visited bits in Begin, then runs GlobSearch from one or more origins. Those runs share the bits,
 * so a diz taken by one run is not gathered as a neighbour by the next. Glob objects outlive a
 * search and are refilled by the following one, so spans and pointers to earlier results must not
 * be used after it begins.
 */
#include "board/rules/GameBoardGlobs.h"

#include <algorithm>
#include <string>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/core/Log.h"
#include "foundation/text/EnumUtils.h"

GameBoardGlobs::GameBoardGlobs(GameBoard* inGameBoard) {
    SearchWholeBoard(inGameBoard);
}

GameBoardGlobs::GameBoardGlobs(GameBoard* inGameBoard, Diz* dizA) {
    SearchDiz(inGameBoard, dizA);
}

GameBoardGlobs::GameBoardGlobs(GameBoard* inGameBoard, Diz* dizA, Diz* dizB) {
    SearchSwappedDavi(inGameBoard, dizA, dizB);
}

void GameBoardGlobs::Begin(GameBoard* inGameBoard) {
    _gameBoard.Reset(inGameBoard);
    // Only the count goes back to zero; the old globs stay in the vector for NextGlob to hand out
    // again.
    _globCount = 0;
    // Without a board or grid the size is 0 by 0: the visited set is empty, IsTaken answers false
    // and Take does nothing.
    const IntVector2 size = inGameBoard && inGameBoard->GetBoardSpaceAsTwoDimensionalArray()
                                ? inGameBoard->BoardSize()
                                : IntVector2{0, 0};
    _boardRows = size.y;
    _cellCount = std::max(0, size.x * size.y);
    const auto cells = static_cast<std::size_t>(_cellCount);
    // One bit per cell, rounded up to whole words: 81 cells need (81 + 63) / 64 = 2 words.
    _allItemsWithinGlobs.assign((cells + 63) / 64, 0);
}

void GameBoardGlobs::SearchWholeBoard(GameBoard* inGameBoard) {
    Begin(inGameBoard);
    CreateGlobsForAllDavi();
}

void GameBoardGlobs::SearchDiz(GameBoard* inGameBoard, Diz* dizA) {
    Begin(inGameBoard);
    GlobSearch(dizA);
}

void GameBoardGlobs::SearchSwappedDavi(GameBoard* inGameBoard, Diz* dizA, Diz* dizB) {
    Begin(inGameBoard);
    CreateGlobsForSwappedDavi(dizA, dizB);
}

void GameBoardGlobs::CreateGlobsForSwappedDavi(Diz* dizA, Diz* dizB) {
    GlobSearch(dizA);
    // When dizA's run already took every matching neighbour of dizB, this run ends with dizB as
    // its one member and adds no second glob.
    GlobSearch(dizB);
}

namespace {

// The diz held in a cell of the board, or null; the cell may lie outside it.
// Read straight from the grid: the searches below ask for every cell and its
// neighbours on every pass.
Diz* DizInCell(const Board::SpaceGrid& grid, IntVector2 size, int x, int y) {
    if (x < 0 || x >= size.x || y < 0 || y >= size.y || !grid.IsInRange(x, y))
        return nullptr;
    const BoardSpace* space = grid.At(x, y).Get();
    return space ? space->HeldDiz() : nullptr;
}

// The side neighbours in the board picker's direction order: right, left, up,
// down. The glob's members come out in that order.
constexpr int SIDE_OFFSETS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void GameBoardGlobs::CreateGlobsForAllDavi() {
    GameBoard* board = _gameBoard.Get();
    const Board::SpaceGrid* grid = board ? board->GetBoardSpaceAsTwoDimensionalArray() : nullptr;
    if (!grid)
        return;
    // Board order, column by column, as the picker visits the davi.
    const IntVector2 size = board->BoardSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            Diz* diz = DizInCell(*grid, size, x, y);
            // Davi of a group that proved too small stay taken as well, so they are not searched
            // again from another origin.
            if (diz && !IsTaken(*diz))
                GlobSearch(diz);
        }
    }
}

bool GameBoardGlobs::IsTaken(const BoardItem& item) const {
    const IntVector2 cell = item.CurrentIndices();
    // Cells are numbered column by column: with 9 rows, cell (2, 3) is 2 * 9 + 3 = 21, which is
    // bit 21 of word 0.
    const auto bit = static_cast<std::size_t>(cell.x * _boardRows + cell.y);
    return bit / 64 < _allItemsWithinGlobs.size() &&
           (_allItemsWithinGlobs[bit / 64] >> (bit % 64) & 1u) != 0;
}

void GameBoardGlobs::Take(const BoardItem& item) {
    const IntVector2 cell = item.CurrentIndices();
    const auto bit = static_cast<std::size_t>(cell.x * _boardRows + cell.y);
    if (bit / 64 < _allItemsWithinGlobs.size())
        _allItemsWithinGlobs[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool GameBoardGlobs::IsItemAbleToGlob(const BoardItem* curBoardItem,
                                      const BoardItem* originItem) const {
    const auto* diz = dynamic_cast<const Diz*>(curBoardItem);
    return diz && originItem && IsDizAbleToGlob(*diz, *originItem);
}

bool GameBoardGlobs::IsDizAbleToGlob(const Diz& diz, const BoardItem& originItem) const {
    return !IsTaken(diz) &&
           Diz::AreDizColorsCompatible(diz.GetDizColor(), originItem.GetDizColor()) &&
           diz.CanBeMatched();
}

void GameBoardGlobs::AddNewNeighbours(BoardItem& item) {
    // This matters for the origin, which GlobSearch puts in the frontier without taking it. Later
    // davi were taken when they were found.
    Take(item);
    GameBoard& board = *_gameBoard.Get();
    const Board::SpaceGrid* grid = board.GetBoardSpaceAsTwoDimensionalArray();
    if (!grid)
        return;
    const IntVector2 size = board.BoardSize();
    const IntVector2 at = item.CurrentIndices();
    for (const auto& offset : SIDE_OFFSETS) {
        Diz* candidate = DizInCell(*grid, size, at.x + offset[0], at.y + offset[1]);
        if (!candidate || candidate->GetBoardItemType() != BoardItemType::ClassicDiz ||
            !IsDizAbleToGlob(*candidate, item))
            continue;
        // Taken at once, so a diz that borders two members of the same wave enters the frontier a
        // single time.
        Take(*candidate);
        _frontier.push_back(candidate);
    }
}

BoardItemGlob& GameBoardGlobs::NextGlob() {
    // Growing the vector may move the globs, so a reference from an earlier call must not be held
    // across this one.
    if (_globCount == _globsOnBoard.size())
        _globsOnBoard.emplace_back();
    return _globsOnBoard[_globCount];
}

void GameBoardGlobs::GlobSearch(Diz* inOriginDiz) {
    if (!inOriginDiz || !_gameBoard.Get() || !inOriginDiz->IsCurrentlyOnGameBoard())
        return;
    // The members are gathered straight into the next reusable glob; it only
    // counts when the group is large enough.
    BoardItemGlob& glob = NextGlob();
    glob.Reset(inOriginDiz);
    std::vector<BoardItem*>& members = glob.MutableItems();
    _frontier.clear();
    _frontier.push_back(inOriginDiz);
    // Every wave takes at least one new diz, so a search ends within one wave
    // per cell; the cap only guards against a fault.
    const int cap = std::max(MAX_GLOB_WAVES, _cellCount);
    for (int wave = 1; !_frontier.empty(); ++wave) {
        // AddNewNeighbours appends to _frontier while the loop below walks _wave, so the two must
        // be separate lists. Swapping them keeps the storage of both.
        std::swap(_wave, _frontier);
        _frontier.clear();
        for (BoardItem* item : _wave) {
            AddNewNeighbours(*item);
            members.push_back(item);
        }
        if (wave >= cap) {
            engine::Log::Error(CAPPED_OUT_MESSAGE);
            break;
        }
    }
    // Three members make the smallest glob. A smaller group leaves the count alone, and the next
    // search overwrites the same slot.
    if (static_cast<int>(members.size()) > MIN_ITEMS_PER_GLOB)
        ++_globCount;
}

void GameBoardGlobs::LogDebugGlobs() const {
    for (std::size_t i = 0; i < _globCount; ++i) {
        const BoardItemGlob& glob = _globsOnBoard[i];
        const IntVector2 size = glob.GlobSize();
        engine::Log::Info("");
        engine::Log::Info("OH MY GLOB!");
        engine::Log::Info("Glob " + std::to_string(i) + ": " +
                          std::to_string(glob.ItemsWithinGlob().size()) + " " +
                          KeloUtilities::EnumUtils::ToString(glob.OriginItem()->GetDizColor()));
        engine::Log::Info("Glob Size:(" + std::to_string(size.x) + ", " + std::to_string(size.y) +
                          ")");
    }
}
