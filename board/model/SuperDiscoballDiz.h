#pragma once

#include <vector>

#include "board/model/DiscoballDiz.h"

// A discoball that turns every diz of its colour into a power-up of the kind
// it was combined with, and lets each of them fire.
class SuperDiscoballDiz : public DiscoballDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::SuperDiscoballDiz; }
    // A pooled super discoball forgets the kind its last combo gave it.
    void InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard) override;
    void CollectBonusBoardItemsToAttackWhenHit(
        AttackType inAttackType, std::vector<BoardItem*>& outItemsToAttackList) override;

    // Set by the combo that makes it; None otherwise.
    ::BoardItemType typeToCreate = ::BoardItemType::None;
};
