#pragma once

#include <vector>

#include "board/model/GameBoardItemPicker.h"
#include "board/model/PowerUpDiz.h"

// A power-up that attacks every item of one colour (or, made from two
// discoballs, everything). The colour is chosen when it fires: the colour of
// the classic diz it was swiped with, else a frequent colour of the board.
class DiscoballDiz : public PowerUpDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::DiscoballDiz; }
    // The colour to attack is chosen again when it fires.
    void InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard) override;
    void CollectBonusBoardItemsToAttackWhenHit(
        AttackType inAttackType, std::vector<BoardItem*>& outItemsToAttackList) override;

    // A new rule bound to this discoball: an item of a colour sharing a bit with
    // colorToAttack, of a breakable kind, neither immune nor blocked. It does
    // not skip items already prepared, hit or broken in this pass: the claims
    // and hit flags keep those from breaking twice.
    GameBoardItemPicker::MatchBoardItemDelegate ColorMatchPredicate() const;
    bool MatchesColorToAttack(const BoardItem& item) const;

    // Random until it fires; ALL_COLORS when made from two discoballs.
    ::DizColor colorToAttack = ::DizColor::Random;
};
