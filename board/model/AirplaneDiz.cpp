/*
 * Supplies the extra targets of a hit airplane and keeps its combo kind, which a spawn resets and
 * a later SetTypeOfPlane call may change.
 */
#include "board/model/AirplaneDiz.h"

#include "board/rules/powerups/HitAirplaneAttack.h"
#include "engine/core/Log.h"

void AirplaneDiz::CollectBonusBoardItemsToAttackWhenHit(
    AttackType, std::vector<BoardItem*>& outItemsToAttackList) {
    HitAirplaneAttack(OnGameBoard(), this, outItemsToAttackList).Work();
}

void AirplaneDiz::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    PowerUpDiz::OnSpawned(fromPool);
    // Pooled planes are reused, so without this reset one would keep the combo of its former life.
    _typeOfPlane_ = AirplaneTypes::Normal;
    _typeToMakeViaCombo_ = ::BoardItemType::None;
}

void AirplaneDiz::SetTypeOfPlane(::BoardItemType typeOfCombo) {
    // Stored before the kind is checked; the default case takes it back, so both fields end as
    // after a spawn.
    _typeToMakeViaCombo_ = typeOfCombo;
    switch (typeOfCombo) {
        case ::BoardItemType::MeteorDiz:
            _typeOfPlane_ = AirplaneTypes::MeteorMaker;
            return;
        case ::BoardItemType::BlackholeDiz:
            _typeOfPlane_ = AirplaneTypes::BlackholeMaker;
            return;
        default:
            _typeOfPlane_ = AirplaneTypes::Normal;
            _typeToMakeViaCombo_ = ::BoardItemType::None;
            engine::Log::Error(UNKNOWN_COMBO_MESSAGE);
            return;
    }
}
