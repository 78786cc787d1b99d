/*
 * Keeps the link from a cell to the diz and tile in it, and tells the board when that link
 * changes. Both setters work alike: swap the reference, mark the cell's travel state if the
 * occupant differs, then call a hook that subclasses can override. Despawning goes through the
 * same setters.
 */
#include "board/model/BoardSpace.h"

#include "board/model/Board.h"
#include "board/model/BoardItemFactory.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/spreading/SpreadableUtil.h"
#include "engine/core/Exceptions.h"

void BoardSpace::OnHeldDizChanged(Diz*, Diz*) {}

void BoardSpace::OnHeldTileChanged(Tile*, Tile*) {}

void BoardSpace::InitializeWithDescriptor(const BoardSpaceDescriptor& inSpaceDescriptor,
                                          Board* onBoard) {
    Initialize(onBoard);
    gameObjectPoolKey = BoardItemFactory::SpaceTemplatePath(GetBoardItemType());
    _dataDescriptor = inSpaceDescriptor;
    ApplyHealthFromDescriptor(inSpaceDescriptor.health);
}

std::string BoardSpace::VisualsPrefabPath() const {
    return BoardItemFactory::BOARDSPACE_PREFAB_PATH;
}

void BoardSpace::SetDizColor(::DizColor) {
    throw engine::NotSupportedException(SET_COLOR_MESSAGE);
}

void BoardSpace::OnDespawned() {
    BoardItem::OnDespawned();
    // Clearing through the setters, not the references, lets the hooks see the occupants leave.
    SetHeldDiz(nullptr);
    SetHeldTile(nullptr);
}

void BoardSpace::SetHeldDiz(Diz* newDiz) {
    // The old diz is read before the reset, because the comparison and the hook below both need
    // it.
    Diz* oldDiz = _heldDiz_.Get();
    _heldDiz_.Reset(newDiz);
    if (oldDiz != newDiz) {
        if (Board* board = OnBoard())
            board->MarkTravelStateChanged(CurrentIndices());
    }
    // The hook also runs when the same diz is set again, so an override must compare the two if it
    // cares about real changes.
    OnHeldDizChanged(oldDiz, newDiz);
}

void BoardSpace::SetHeldTile(Tile* newTile) {
    Tile* oldTile = _heldTile_.Get();
    _heldTile_.Reset(newTile);
    // A tile can hold a diz in place: the column's walks look again.
    if (oldTile != newTile) {
        if (Board* board = OnBoard())
            board->MarkTravelStateChanged(CurrentIndices());
    }
    OnHeldTileChanged(oldTile, newTile);
}

std::vector<BoardItem*> BoardSpace::HeldBoardItems() const {
    std::vector<BoardItem*> items;
    if (Diz* diz = HeldDiz())
        items.push_back(diz);
    if (Tile* tile = HeldTile())
        items.push_back(tile);
    return items;
}

void BoardSpace::OfferHeldDizWhereSpreadable(SpreadableType type, bool airplaneCarriesIt,
                                             KeloUtilities::OrderedSet<BoardItem*>& pool) const {
    const GameBoard* board = OnGameBoard();
    if (!board)
        return;
    // When the airplane carries the spreadable the neighbours don't matter, and the search is
    // skipped.
    if (!airplaneCarriesIt &&
        !SpreadableUtil::HasSpreadableNeighbors(type, *board, CurrentIndices()))
        return;
    Diz* diz = HeldDiz();
    // The mask leaves out anchors and gemstones, which are collected and not broken.
    if (diz && ::AreTypesCompatible(diz->GetBoardItemType(), ::BoardItemType::ALL_DIZ_BREAKABLES))
        pool.insert(diz);
}
