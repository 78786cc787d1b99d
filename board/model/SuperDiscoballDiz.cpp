/*
 * Readies a super discoball for use and passes its hit on to HitSuperDiscoballAttack together with
 * the target list.
 */
#include "board/model/SuperDiscoballDiz.h"

#include "board/rules/powerups/HitSuperDiscoballAttack.h"

void SuperDiscoballDiz::InitializeWithDescriptor(const DizDescriptor& inDizDescriptor,
                                                 Board* onBoard) {
    DiscoballDiz::InitializeWithDescriptor(inDizDescriptor, onBoard);
    // Cleared on every initialisation, so a combo must set the kind afterwards.
    typeToCreate = ::BoardItemType::None;
}

void SuperDiscoballDiz::CollectBonusBoardItemsToAttackWhenHit(
    AttackType, std::vector<BoardItem*>& outItemsToAttackList) {
    HitSuperDiscoballAttack(OnGameBoard(), this, outItemsToAttackList).Work();
}
