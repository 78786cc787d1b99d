#pragma once

#include <string>
#include <vector>

#include "board/level/BoardSpaceDescriptor.h"
#include "board/model/BoardItem.h"
#include "board/model/SpreadableType.h"
#include "engine/core/Ref.h"
#include "foundation/collections/OrderedSet.h"

class Tile;

// The floor of one cell: it says whether davi may rest there and whether falling
// items may pass through, and it holds the cell's diz and tile. Every cell holds
// exactly one space once the board is populated.
class BoardSpace : public BoardItem {
public:
    static constexpr const char* SET_COLOR_MESSAGE = "Can't set board space colors";

    // The default set of kinds a space holds: every diz and tile kind.
    virtual ::BoardItemType _AllowedBoardItemOccupants() const { return ALL_DAVI_AND_TILES; }
    virtual void OnHeldDizChanged(Diz* oldDiz, Diz* newDiz);
    virtual void OnHeldTileChanged(Tile* oldDiz, Tile* newDiz);
    // A diz may rest here and take part in play.
    virtual bool IsPlayable() const = 0;
    // The cell is or will become playable.
    virtual bool IsPlayableEventually() const = 0;
    // Falling items may move through this cell to the cell below.
    virtual bool CanBePassedThrough() const = 0;
    virtual ::BoardItemType ReplaceWithTypeAfterBreak() const {
        return ::BoardItemType::EmptyBoardSpace;
    }
    virtual void InitializeWithDescriptor(const BoardSpaceDescriptor& inSpaceDescriptor,
                                          Board* onBoard);

    std::string VisualsPrefabPath() const override;
    ::DizColor GetDizColor() const override { return ::DizColor::None; }
    // Spaces have no colour: NotSupportedException.
    void SetDizColor(::DizColor inDizColor) override;
    // The base, then the space lets go of its diz and tile.
    void OnDespawned() override;

    Diz* HeldDiz() const { return _heldDiz_.Get(); }
    void SetHeldDiz(Diz* newDiz);
    Tile* HeldTile() const { return _heldTile_.Get(); }
    void SetHeldTile(Tile* newTile);
    // The held diz if any, then the held tile if any.
    std::vector<BoardItem*> HeldBoardItems() const;
    // The same test for every kind of space: the kind is a diz or tile kind.
    bool CanBoardItemOccupySpace(::BoardItemType boardItemType) const {
        return ::AreTypesCompatible(boardItemType, ALL_DAVI_AND_TILES);
    }

    const BoardSpaceDescriptor& DataDescriptor() const { return _dataDescriptor; }

protected:
    // The airplane-target rule of the spaces soil and grass replace: in a game
    // that spreads `type`, the held breakable diz is offered when the airplane
    // carries the spreadable or a neighbour lets it spread to this cell.
    void OfferHeldDizWhereSpreadable(SpreadableType type, bool airplaneCarriesIt,
                                     KeloUtilities::OrderedSet<BoardItem*>& pool) const;

private:
    engine::Ref<Diz> _heldDiz_;
    engine::Ref<Tile> _heldTile_;
    BoardSpaceDescriptor _dataDescriptor;
};
