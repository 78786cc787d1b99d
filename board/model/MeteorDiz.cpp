/*
 * Gives a power-up a line of attack, fixed when it is set up from its descriptor and shown by its
 * visual. When the meteor is hit, HitMeteorAttack receives the diz itself and fills the list of
 * targets.
 */
#include "board/model/MeteorDiz.h"

#include "board/rules/powerups/HitMeteorAttack.h"
#include "engine/core/Random.h"
#include "presentation/MeteorDizVisual.h"

void MeteorDiz::InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard) {
    PowerUpDiz::InitializeWithDescriptor(inDizDescriptor, onBoard);
    SetDirection(inDizDescriptor.direction != DizDirection::None ? inDizDescriptor.direction
                                                                 : PickARandomDirection());
}

void MeteorDiz::CollectBonusBoardItemsToAttackWhenHit(
    AttackType, std::vector<BoardItem*>& outItemsToAttackList) {
    HitMeteorAttack(OnGameBoard(), this, outItemsToAttackList).Work();
}

void MeteorDiz::SetDirection(DizDirection inDirection) {
    _attackDirection = inDirection;
    // The visual is given the virtual AttackDirection(), not the stored field, so a subclass that
    // overrides it shows its own line.
    if (auto* visual = dynamic_cast<MeteorDizVisual*>(Visuals()))
        visual->SetSpriteDirectionalState(AttackDirection());
}

DizDirection MeteorDiz::PickARandomDirection() {
    // A draw of 1 gives Horizontal and a draw of 0 gives Vertical.
    return engine::Random::Range(0, 2) == 1 ? DizDirection::Horizontal : DizDirection::Vertical;
}
