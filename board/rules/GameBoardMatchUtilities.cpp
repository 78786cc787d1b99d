/*
 * Finds the moves and matches a board offers. A search for moves lists power-up swaps first, then
 * really exchanges pairs of neighbouring davi in the board, gathers the glob around the first of
 * them, tests it against the painted shapes and undoes the exchange. With an output list the
 * search collects what it finds; with a null list it stops at the first hit and only answers yes
 * or no. Working lists come from a scratch object, by default the board's own, which one search at
 * a time may hold.
 */
#include "board/rules/GameBoardMatchUtilities.h"

#include <algorithm>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/PaintedBoardMatches.h"

namespace {

// The board's lists unless a search already works in them; then lists of the
// caller's own, so a search begun inside another never disturbs it.
class ScratchLease {
public:
    explicit ScratchLease(PotentialMatchSearchScratch& preferred) {
        if (preferred.inUse) {
            _own = std::make_unique<PotentialMatchSearchScratch>();
            _lists = _own.get();
        } else {
            _lists = &preferred;
        }
        // The flag is set on whichever lists were chosen and cleared in the destructor, so an
        // early return from a search still frees them for the next one.
        _lists->inUse = true;
    }
    ~ScratchLease() { _lists->inUse = false; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    PotentialMatchSearchScratch& Lists() { return *_lists; }

private:
    std::unique_ptr<PotentialMatchSearchScratch> _own;
    PotentialMatchSearchScratch* _lists = nullptr;
};

// Two davi exchange cells for one trial and go back when it ends, whatever
// happens inside. The cells change through the board's cell operations; the
// indices are set without renaming the objects, since every trial is undone
// before anything reads a name, and renaming would cost two strings per trial.
class TrialSwap {
public:
    // Both cells are copied before the first exchange, because Place changes the indices of the
    // davi and the destructor needs the old ones.
    TrialSwap(GameBoard& board, Diz& dizA, Diz& dizB)
        : _board(board),
          _dizA(dizA),
          _dizB(dizB),
          _cellA(dizA.CurrentIndices()),
          _cellB(dizB.CurrentIndices()) {
        Place(_cellB, _cellA);
    }
    // For dizA from (2, 3) and dizB from (3, 3), the constructor placed them at (3, 3) and (2, 3);
    // the arguments in the other order send each one home.
    ~TrialSwap() { Place(_cellA, _cellB); }
    TrialSwap(const TrialSwap&) = delete;
    TrialSwap& operator=(const TrialSwap&) = delete;

private:
    void Place(IntVector2 cellForA, IntVector2 cellForB) {
        // Both cells are emptied before either diz is added, so neither is added to a cell that
        // still holds the other. The same two cells are involved in both directions, so clearing
        // them works for the swap and for its undoing.
        _board.RemoveDiz(_cellA);
        _board.RemoveDiz(_cellB);
        _board.AddDiz(cellForA, &_dizA);
        _board.AddDiz(cellForB, &_dizB);
        _dizA.AssignCurrentIndices(cellForA);
        _dizB.AssignCurrentIndices(cellForB);
    }

    GameBoard& _board;
    Diz& _dizA;
    Diz& _dizB;
    IntVector2 _cellA;
    IntVector2 _cellB;
};

bool IsPowerUpDiz(const Diz& diz) {
    return AreTypesCompatible(diz.GetBoardItemType(), BoardItemType::ALL_POWERUPS);
}

// A diz a move may involve: matchable now and open to the player's touch.
bool IsMovable(const Diz& diz) {
    return diz.CanBeMatched() && diz.IsInteractable();
}

// Some orthogonal neighbour of the cell is a classic diz whose colour bits all
// lie within `color`. A mover without colour therefore finds no partner.
bool HasClassicNeighbourWithin(const GameBoard& board, IntVector2 cell, DizColor color) {
    bool found = false;
    board.ItemPicker().ForeachIndicesInDirection(
        cell, SquareGridNeighborDirection::HOLLOW_CROSS, [&](IntVector2 neighbour) {
            const Diz* diz = board.GetDiz(neighbour);
            // Once one neighbour has qualified, the remaining calls return early and cannot
            // overwrite the result.
            if (found || !diz || diz->GetBoardItemType() != BoardItemType::ClassicDiz)
                return;
            const DizColor neighbourColor = diz->GetDizColor();
            // A mover with bits 011 accepts a neighbour with 001, since the common bits are 001.
            // It rejects 110, where the common bits are only 010.
            found = (color & neighbourColor) == neighbourColor;
        });
    return found;
}

}  // namespace

void GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(
    GameBoard* gameBoard, std::vector<BoardItemPotentialMatch>& outMatches) {
    // Moves are appended, so entries already in the list stay. A null board leaves the list as it
    // is.
    if (gameBoard)
        GetAllGameBoardPotentialMatches(gameBoard, outMatches, gameBoard->MoveSearchScratch());
}

void GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(
    GameBoard* gameBoard, std::vector<BoardItemPotentialMatch>& outMatches,
    PotentialMatchSearchScratch& scratch) {
    if (!gameBoard)
        return;
    ScratchLease lease(scratch);
    SearchPotentialMatches(*gameBoard, lease.Lists(), &outMatches);
}

void GameBoardMatchUtilities::GetGameBoardPotentialMatches(
    GameBoard* gameBoard, std::vector<BoardItemPotentialMatch>& outMatches,
    std::span<const IntVector2> idxWhiteList) {
    // Marks where this call's own moves begin, so earlier entries are not filtered. With 4 entries
    // before the call and 6 moves found, only entries 4 to 9 are tested against the white list.
    const auto firstNew = static_cast<std::ptrdiff_t>(outMatches.size());
    GetAllGameBoardPotentialMatches(gameBoard, outMatches);
    outMatches.erase(std::remove_if(outMatches.begin() + firstNew, outMatches.end(),
                                    [idxWhiteList](const BoardItemPotentialMatch& move) {
                                        return !move.AreAllItemsWithinIdxs(idxWhiteList);
                                    }),
                     outMatches.end());
}

bool GameBoardMatchUtilities::HasAnyGameBoardPotentialMatch(GameBoard* gameBoard) {
    return gameBoard && HasAnyGameBoardPotentialMatch(gameBoard, gameBoard->MoveSearchScratch());
}

bool GameBoardMatchUtilities::HasAnyGameBoardPotentialMatch(GameBoard* gameBoard,
                                                            PotentialMatchSearchScratch& scratch) {
    if (!gameBoard)
        return false;
    ScratchLease lease(scratch);
    // HasMove and NoMove are final answers. Only Undecided goes on to the search by trial swaps,
    // which works in the same leased lists.
    switch (lease.Lists().anyMove.Search(*gameBoard, PaintedBoardMatches::GetAllShapes())) {
        case AnyMoveSearch::Answer::HasMove:
            return true;
        case AnyMoveSearch::Answer::NoMove:
            return false;
        case AnyMoveSearch::Answer::Undecided:
            break;
    }
    return SearchPotentialMatches(*gameBoard, lease.Lists(), nullptr);
}

bool GameBoardMatchUtilities::HasAnyMatchWorthyGlob(GameBoard* gameBoard) {
    return gameBoard && HasAnyMatchWorthyGlob(gameBoard, gameBoard->MoveSearchScratch());
}

bool GameBoardMatchUtilities::HasAnyMatchWorthyGlob(GameBoard* gameBoard,
                                                    PotentialMatchSearchScratch& scratch) {
    if (!gameBoard)
        return false;
    ScratchLease lease(scratch);
    GameBoardGlobs& globs = lease.Lists().globs;
    globs.SearchWholeBoard(gameBoard);
    const auto& shapes = PaintedBoardMatches::GetAllShapes();
    // Both calls return a span over the same storage and no search runs between them, so the two
    // iterators form one valid range.
    return std::any_of(globs.GlobsOnBoard().begin(), globs.GlobsOnBoard().end(),
                       [&shapes](const BoardItemGlob& glob) {
                           // The null list means no items are gathered; only whether some shape
                           // fits is of interest.
                           return FindFirstCompatibleShape(nullptr, glob, shapes) != nullptr;
                       });
}

bool GameBoardMatchUtilities::SearchPotentialMatches(
    GameBoard& board, PotentialMatchSearchScratch& scratch,
    std::vector<BoardItemPotentialMatch>* outMatches) {
    // Looking for power-up swaps leaves the board untouched, so a yes or no question that is
    // settled here needs no trial swaps at all.
    const bool foundPowerUpSwap = SearchPowerUpSwaps(board, scratch, outMatches);
    if (foundPowerUpSwap && !outMatches)
        return true;
    // The search stands to the left of || so that it runs even after a power-up swap was found.
    // With the operands exchanged it would be skipped, and the match moves would be absent from
    // the list.
    return SearchMatchMoves(board, scratch, outMatches) || foundPowerUpSwap;
}

bool GameBoardMatchUtilities::SearchPowerUpSwaps(GameBoard& board,
                                                 PotentialMatchSearchScratch& scratch,
                                                 std::vector<BoardItemPotentialMatch>* outMatches) {
    std::vector<Diz*>& powerUps = scratch.potentialPowerUpDaviForConnection;
    powerUps.clear();
    board.ItemPicker().ForeachDiz([&](Diz& diz) {
        // The power-up itself is asked for a passable space and for interaction, but not for
        // CanBeMatched. Its partner is asked for that through IsMovable.
        if (IsPowerUpDiz(diz) && board.CanPassThroughSpace(diz.CurrentIndices()) &&
            diz.IsInteractable())
            powerUps.push_back(&diz);
    });
    bool found = false;
    std::vector<Diz*>& partners = scratch.possibleConnectionsToPowerUp;
    // Two neighbouring power-ups that both pass the tests for power-up and partner give two moves,
    // one from each side, with first and second power-up exchanged.
    for (Diz* powerUp : powerUps) {
        const IntVector2 powerUpCell = powerUp->CurrentIndices();
        partners.clear();
        board.ItemPicker().ForeachIndicesInDirection(
            powerUpCell, SquareGridNeighborDirection::HOLLOW_CROSS, [&](IntVector2 cell) {
                Diz* partner = board.GetDiz(cell);
                if (partner && IsMovable(*partner))
                    partners.push_back(partner);
            });
        for (Diz* partner : partners) {
            found = true;
            // One valid pair is enough for a yes or no answer, and a power-up swap needs no shape
            // to count.
            if (!outMatches)
                return true;
            const IntVector2 partnerCell = partner->CurrentIndices();
            scratch.matchedCells.assign({powerUpCell, partnerCell});
            const bool pairOfPowerUps = IsPowerUpDiz(*partner);
            // The power-up's cell is the completing one. An ordinary partner's cell is recorded as
            // blocking, while for a second power-up that field stays empty and the cell goes to
            // secondPowerUpIndices below. The shape is null because none was matched.
            BoardItemPotentialMatch move = CreatePotentialMatch(
                scratch.matchedCells, powerUpCell,
                pairOfPowerUps ? std::nullopt : std::optional<IntVector2>(partnerCell), nullptr);
            move.firstPowerUpIndices = powerUpCell;
            if (pairOfPowerUps)
                move.secondPowerUpIndices = partnerCell;
            outMatches->push_back(std::move(move));
        }
    }
    return found;
}

bool GameBoardMatchUtilities::SearchMatchMoves(GameBoard& board,
                                               PotentialMatchSearchScratch& scratch,
                                               std::vector<BoardItemPotentialMatch>* outMatches) {
    std::vector<Diz*>& movable = scratch.connectionTestableDavi;
    movable.clear();
    // The davi are collected before any trial, so the walk over the board is finished by the time
    // TrialSwap starts to change its cells.
    board.ItemPicker().ForeachDiz([&](Diz& diz) {
        if (IsMovable(diz))
            movable.push_back(&diz);
    });
    bool found = false;
    std::vector<Diz*>& partners = scratch.potentialDizConnectionNeighbours;
    // From the end: the last column first and, inside a column, the top row first.
    while (!movable.empty()) {
        Diz* dizA = movable.back();
        // A diz taken off this list can still be the partner of a later one, since partners are
        // read from the board. A pair is therefore tried from both sides, which is needed because
        // TryMatchMove only gathers the glob of its first diz.
        movable.pop_back();
        const DizColor color = dizA->GetDizColor();
        partners.clear();
        board.ItemPicker().ForeachIndicesInDirection(
            dizA->CurrentIndices(), SquareGridNeighborDirection::HOLLOW_CROSS,
            [&](IntVector2 cell) {
                Diz* partner = board.GetDiz(cell);
                // Passing this test only admits the pair to a trial; the shapes decide in
                // TryMatchMove whether it is a move.
                if (partner && IsMovable(*partner) && HasClassicNeighbourWithin(board, cell, color))
                    partners.push_back(partner);
            });
        // Each trial is undone before the next begins, so the partners collected above still stand
        // in the cells where they were found.
        for (Diz* partner : partners) {
            if (TryMatchMove(board, scratch, *dizA, *partner, outMatches)) {
                found = true;
                if (!outMatches)
                    return true;
            }
        }
    }
    return found;
}

bool GameBoardMatchUtilities::TryMatchMove(GameBoard& board, PotentialMatchSearchScratch& scratch,
                                           Diz& dizA, Diz& partner,
                                           std::vector<BoardItemPotentialMatch>* outMatches) {
    // Both cells are read before the swap; afterwards the davi report each other's cells.
    const IntVector2 startCell = dizA.CurrentIndices();
    const IntVector2 partnerCell = partner.CurrentIndices();
    const auto& shapes = PaintedBoardMatches::GetAllShapes();
    bool found = false;
    // The exchange lasts until this function returns by whichever path, so the glob search and the
    // shape tests below see the board as it would be after the move.
    TrialSwap trial(board, dizA, partner);
    scratch.globs.SearchDiz(&board, &dizA);
    for (const BoardItemGlob& glob : scratch.globs.GlobsOnBoard()) {
        // Cleared for each glob because a successful fit appends to the list, and the items of an
        // earlier glob must not leak into the next move.
        scratch.matchedItems.clear();
        const BoardItemMatchShape* shape =
            FindFirstCompatibleShape(outMatches ? &scratch.matchedItems : nullptr, glob, shapes);
        if (!shape)
            continue;
        found = true;
        if (!outMatches)
            return true;
        // The cells are read while the swap is in place. If dizA went from (2, 3) to (2, 4) and
        // belongs to the fitted shape, the list holds (2, 4), the completing cell is (2, 3) and
        // the blocking cell is (2, 4).
        scratch.matchedCells.clear();
        for (const BoardItem* item : scratch.matchedItems)
            scratch.matchedCells.push_back(item->CurrentIndices());
        outMatches->push_back(
            CreatePotentialMatch(scratch.matchedCells, startCell, partnerCell, shape));
    }
    return found;
}

void GameBoardMatchUtilities::GetGameBoardMatchesForDiz(
    GameBoard* gameBoard, Diz* dizA, std::vector<std::unique_ptr<BoardItemMatch>>& outMatches) {
    // Uses globs of its own and not the board's scratch, so it needs no lease and cannot disturb a
    // search in progress. It looks at the board as it stands, without a trial swap.
    const GameBoardGlobs globs(gameBoard, dizA);
    for (const BoardItemGlob& glob : globs.GlobsOnBoard()) {
        std::vector<BoardItem*> items;
        // The first shape that fits turns the glob into one match, and a glob without a shape is
        // dropped. The false argument means the items are not marked for removal here.
        if (const BoardItemMatchShape* shape =
                FindFirstCompatibleShape(&items, glob, PaintedBoardMatches::GetAllShapes()))
            outMatches.push_back(CreateMatch(gameBoard, std::move(items), *shape, false));
    }
}

std::unique_ptr<BoardItemMatch> GameBoardMatchUtilities::CreateMatch(
    GameBoard* gameBoard, std::vector<BoardItem*> inItemsForMatch, const BoardItemMatchShape& shape,
    bool markMatchesForRemoval) {
    // Marking has to come before the return below, which moves the list away.
    if (markMatchesForRemoval) {
        for (BoardItem* item : inItemsForMatch)
            item->MarkItemForRemoval();
    }
    return std::make_unique<BoardItemMatch>(gameBoard, std::move(inItemsForMatch), shape);
}

BoardItemPotentialMatch GameBoardMatchUtilities::CreatePotentialMatch(
    std::span<const IntVector2> itemsInPotentialMatch,
    std::optional<IntVector2> itemToCompleteMatch, std::optional<IntVector2> itemBlockingMatch,
    const BoardItemMatchShape* shape) {
    BoardItemPotentialMatch move;
    // The cells are copied, so callers can pass a scratch list and refill it for the next move.
    move.indicesReadyToMatch.assign(itemsInPotentialMatch.begin(), itemsInPotentialMatch.end());
    move.indicesCompletingMatch = itemToCompleteMatch;
    move.indicesBlockingMatch = itemBlockingMatch;
    // Only the pointer is passed on, so the shape has to outlive the move. It is null for a
    // power-up swap.
    move.potentialMatchShape = shape;
    return move;
}

bool GameBoardMatchUtilities::CanItemBeMatched(const BoardItem* curBoardItem,
                                               const BoardItem* originItem) {
    // Every diz kind is a Diz: the kind answers what a cast would.
    if (!curBoardItem ||
        !AreTypesCompatible(curBoardItem->GetBoardItemType(), BoardItemType::ALL_DAVI))
        return false;
    const auto* diz = static_cast<const Diz*>(curBoardItem);
    // Unlike the test used while gathering a glob, this one does not ask whether the diz was
    // taken: members of a finished glob all are. A null origin answers false.
    return originItem &&
           Diz::AreDizColorsCompatible(diz->GetDizColor(), originItem->GetDizColor()) &&
           diz->CanBeMatched();
}

bool GameBoardMatchUtilities::AddBreakablesViaGlobAndMatchShapeBoolMatrix(
    std::vector<BoardItem*>* outList, const BoardItemGlob& glob, IntVector2 globOrigin,
    const Array2D<bool>& shapeBoolMatrix, int numberOfDaviInShape) {
    // Items go straight into the caller's list and are taken back when the
    // placement fails, so no scratch list is needed.
    // A hole under the shape fails the placement whatever the members
    // answer: found first, before any member is asked.
    for (int y = 0; y < shapeBoolMatrix.Length1(); ++y) {
        for (int x = 0; x < shapeBoolMatrix.Length0(); ++x) {
            if (shapeBoolMatrix.At(x, y) && !glob.GlobGridAt(globOrigin.x + x, globOrigin.y + y))
                return false;
        }
    }
    // Remembers the caller's items so that a failed placement removes only its own. With 2 items
    // before and 3 added by the time a member refuses, the list shrinks from 5 back to 2.
    const std::size_t before = outList ? outList->size() : 0;
    int found = 0;
    for (int y = 0; y < shapeBoolMatrix.Length1(); ++y) {
        for (int x = 0; x < shapeBoolMatrix.Length0(); ++x) {
            if (!shapeBoolMatrix.At(x, y))
                continue;
            BoardItem* item = glob.GlobGridAt(globOrigin.x + x, globOrigin.y + y);
            // Members are compared with the glob's origin here, whereas the search compared each
            // with the neighbour that led to it. Being in the glob is therefore not enough to
            // pass.
            if (!item || !CanItemBeMatched(item, glob.OriginItem())) {
                if (outList)
                    outList->resize(before);
                return false;
            }
            ++found;
            if (outList)
                outList->push_back(item);
        }
    }
    // Every marked cell of the matrix has been filled by now, so this fails only if the matrix
    // marks fewer cells than the shape asks for.
    if (found >= numberOfDaviInShape)
        return true;
    if (outList)
        outList->resize(before);
    return false;
}

bool GameBoardMatchUtilities::IsGlobMatchWorthy(std::vector<BoardItem*>* outList,
                                                const BoardItemGlob& glob,
                                                const Array2D<bool>& shapeBoolMatrix,
                                                int numberOfDaviInShape) {
    const IntVector2 size = glob.GlobSize();
    // The bound is inclusive so the last offset that fits is tried: a glob 5 wide and a shape 3
    // wide give px 0, 1 and 2. A shape larger than the glob makes the bound negative and the loop
    // does not run. The first placement that passes wins, lowest row first.
    for (int py = 0; py <= size.y - shapeBoolMatrix.Length1(); ++py) {
        for (int px = 0; px <= size.x - shapeBoolMatrix.Length0(); ++px) {
            if (AddBreakablesViaGlobAndMatchShapeBoolMatrix(outList, glob, {px, py},
                                                            shapeBoolMatrix, numberOfDaviInShape))
                return true;
        }
    }
    return false;
}

bool GameBoardMatchUtilities::IsGlobShapeCompatible(std::vector<BoardItem*>* outList,
                                                    const BoardItemGlob& glob,
                                                    const BoardItemMatchShape& shape) {
    // Every davi a placement counts is a member: a glob of fewer members than
    // the shape asks for fits none of its placements.
    if (glob.ItemsWithinGlob().size() <
        static_cast<std::size_t>(std::max(0, shape.TotalDaviInShape())))
        return false;
    const IntVector2 size = glob.GlobSize();
    for (const Array2D<bool>& grid : shape.GetAllGridCoordinatesForShapeRotations()) {
        // A rotation too large for the glob is skipped, not taken as a failure, since another may
        // fit: a glob 1 wide and 4 high has no room for a 3 by 1 grid but does for a 1 by 3 one.
        if (grid.Length0() > size.x || grid.Length1() > size.y)
            continue;
        if (IsGlobMatchWorthy(outList, glob, grid, shape.TotalDaviInShape()))
            return true;
    }
    return false;
}

const BoardItemMatchShape* GameBoardMatchUtilities::FindFirstCompatibleShape(
    std::vector<BoardItem*>* outList, const BoardItemGlob& glob,
    std::span<const BoardItemMatchShape> shapes) {
    // The order of the shapes is their priority: the first that fits is returned even if a later
    // one would use more of the glob. Failed placements take their items back, so outList gains
    // only those of the returned shape.
    for (const BoardItemMatchShape& shape : shapes) {
        if (IsGlobShapeCompatible(outList, glob, shape))
            return &shape;
    }
    return nullptr;
}

std::vector<const BoardItemGlob*> GameBoardMatchUtilities::GetMatchWorthyGlobs(
    const GameBoardGlobs& globs) {
    // The pointers lead into the storage of `globs`, so they hold only while that object lives and
    // does not search again.
    std::vector<const BoardItemGlob*> worthy;
    GetMatchWorthyGlobs(globs, PaintedBoardMatches::GetAllShapes(), worthy);
    return worthy;
}

void GameBoardMatchUtilities::GetMatchWorthyGlobs(const GameBoardGlobs& globs,
                                                  std::span<const BoardItemMatchShape> shapes,
                                                  std::vector<const BoardItemGlob*>& outGlobs) {
    // This list is replaced, unlike the lists of moves and matches above, which are appended to.
    outGlobs.clear();
    for (const BoardItemGlob& glob : globs.GlobsOnBoard()) {
        if (FindFirstCompatibleShape(nullptr, glob, shapes))
            outGlobs.push_back(&glob);
    }
}
