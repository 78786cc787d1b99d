#pragma once

#include <string>
#include <vector>

#include "board/level/DizDescriptor.h"
#include "board/model/BoardItem.h"
#include "board/model/IAttacker.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameBoardInputManager;
class MouseInputReceiver;
class Tile;

namespace engine {
class BoxCollider2D;
}  // namespace engine

// The movable item of the board: it sits in a cell's space, falls, is swapped
// by the player, matches by colour and breaks. A diz is also an attacker: when
// it breaks it hits certain neighbours, and it hands its own break delay on to
// what it hits, so chain reactions play one after another. The base of every
// diz kind, power-ups included.
class Diz : public BoardItem, public IAttacker {
public:
    // --- What the kinds answer ---------------------------------------------
    virtual void InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard);
    virtual bool _CanBeTouched() const { return true; }
    virtual bool CanBeShuffled() const { return true; }
    AttackType GetAttackType() const override { return AttackType::Match; }
    // Every item the diz hits inherits the delay of the attacker that hit it.
    float GetBreakAnimationDelayForTarget(const BoardItem* target) const override;
    // An empty command: the target plays its own break.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override;
    // The items a breaking diz attacks: ice and water in its own cell and block
    // tiles, nesting davi and apple buckets beside it, for a match, a power-up or
    // a double tap; then the kind's bonus targets.
    virtual void GetBoardItemsToAttackWhenHit(AttackType inAttackType,
                                              std::vector<BoardItem*>& outItemsToAttackList);
    virtual void CollectBonusBoardItemsToAttackWhenHit(
        AttackType inAttackType, std::vector<BoardItem*>& outItemsToAttackList);

    // --- BoardItem ---------------------------------------------------------
    Diz* AsDiz() override { return this; }
    const Diz* AsDiz() const override { return this; }
    // IAttacker.
    const BoardItem* AsBoardItem() const override { return this; }
    std::string VisualsPrefabPath() const override;
    ::DizColor GetDizColor() const override { return _dizColor; }
    void SetDizColor(::DizColor inDizColor) override;
    void PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) override;
    void ResetForNewRefills() override;
    void PreBreakActions(IAttacker* attacker) override;
    // Leaves its cell, but only while the cell still holds it: a diz that broke
    // after it left its cell must not take another diz off the board.
    void ClearIndicesAndRecylce() override;

    // --- Input -------------------------------------------------------------
    bool IsInteractable() const;
    // IsInteractable for a diz its cell's space holds (see CanBeMatchedUnderTile).
    bool IsInteractableUnderTile(const Tile* tileOfItsCell) const;
    void HandleMouseDown(MouseInputReceiver& receiver);
    void HandleMouseEnter(MouseInputReceiver& receiver);
    void HandleMouseExit(MouseInputReceiver& receiver);
    void HandleMouseDoubleClick(MouseInputReceiver& receiver);
    // Stops taking pointer input (nothing without a receiver).
    void Lock();
    // Takes pointer input again, subscribed exactly once.
    void UnLock();
    bool _IsLocked() const { return _isLocked; }

    // --- Rules -------------------------------------------------------------
    // One step apart left, right, up or down.
    static bool AreAdjacent(const Diz* dizA, const Diz* dizB);
    static bool AreDizColorsCompatible(::DizColor colorA, ::DizColor colorB) {
        return ::AreDizColorsCompatible(colorA, colorB);
    }
    // At rest, not broken in this phase, not travelling, not blocked; a chained
    // diz can be matched (its chain then takes the hit).
    bool CanBeMatched() const;
    // CanBeMatched for a diz its cell's space holds, on the board it is on, as
    // a walk of that board's grid finds it; `tileOfItsCell` is that space's
    // tile. Every kind's IsBlockedViaTile then agrees with the tile, so the
    // answer needs neither the board's cell lookup nor a virtual call; inline,
    // for the searches that ask it of every cell on every pass.
    bool CanBeMatchedUnderTile(const Tile* tileOfItsCell) const {
        return IsAtFullRest() && !AlreadyBrokenThisCascade() && !NeedMoveToIndices() &&
               !(tileOfItsCell && TileBlocksItsCell(*tileOfItsCell));
    }
    // The shared target rule of attacks: a breakable kind that is not prepared,
    // hit or broken in this pass, not immune and not blocked.
    static bool StandardPowerUpMatchPredicate(const BoardItem& item);

    const DizDescriptor& DataDescriptor() const { return _dataDescriptor; }
    float StackedDelayFromAttacker() const { return _stackedDelayFromAttacker; }
    engine::BoxCollider2D* BoxCollider() const;
    MouseInputReceiver* CachedReceiver() const;

protected:
    void OnDestroy() override;
    // Stores the colour and tells the visual; the kinds add their own steps.
    void StoreDizColor(::DizColor inDizColor);
    void SetStackedDelayFromAttacker(float delay) { _stackedDelayFromAttacker = delay; }
    // The input manager of the running game, through the board's director.
    GameBoardInputManager* CurrentInputManager() const;

private:
    static bool TileBlocksItsCell(const Tile& tile);
    static bool TileChainsItsCell(const Tile& tile);
    void Unsubscribe(MouseInputReceiver& receiver);

    mutable engine::Ref<engine::BoxCollider2D> _boxCollider_;
    mutable bool _boxColliderLookedUp = false;
    bool _isLocked = false;
    DizDescriptor _dataDescriptor;
    float _stackedDelayFromAttacker = 0.0f;
    ::DizColor _dizColor = ::DizColor::None;
    mutable engine::Ref<MouseInputReceiver> _cachedReceiver_;
    mutable bool _receiverLookedUp = false;
    // The four subscriptions to the receiver, so a diz is never subscribed twice.
    engine::EventHandle _downHandle = 0;
    engine::EventHandle _enterHandle = 0;
    engine::EventHandle _exitHandle = 0;
    engine::EventHandle _doubleClickHandle = 0;
};
