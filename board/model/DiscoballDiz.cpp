/*
 * Turns a hit on the discoball into a list of targets by colour, leaving the choosing to
 * HitDiscoballAttack and supplying the test for a match.
 */
#include "board/model/DiscoballDiz.h"

#include "board/rules/powerups/HitDiscoballAttack.h"

void DiscoballDiz::InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard) {
    PowerUpDiz::InitializeWithDescriptor(inDizDescriptor, onBoard);
    // Spawning sets this again because a reused object would still hold the colour of its last
    // attack.
    colorToAttack = ::DizColor::Random;
}

void DiscoballDiz::CollectBonusBoardItemsToAttackWhenHit(
    AttackType, std::vector<BoardItem*>& outItemsToAttackList) {
    HitDiscoballAttack(OnGameBoard(), this, outItemsToAttackList).Work();
}

GameBoardItemPicker::MatchBoardItemDelegate DiscoballDiz::ColorMatchPredicate() const {
    // The rule captures this and reads colorToAttack when called, so it follows later colour
    // changes and must not outlive the discoball.
    return [this](const BoardItem& item) { return MatchesColorToAttack(item); };
}

bool DiscoballDiz::MatchesColorToAttack(const BoardItem& item) const {
    return ::AreDizColorsCompatible(colorToAttack, item.GetDizColor()) &&
           ::AreTypesCompatible(item.GetBoardItemType(), ::BoardItemType::ALL_BREAKABLES) &&
           !item.isImmuneFromPowerUpAttacksThisCascade && !item.IsBlockedViaTile();
}
