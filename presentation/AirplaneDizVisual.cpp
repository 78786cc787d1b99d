#include "presentation/AirplaneDizVisual.h"

#include "board/model/BoardItem.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"

void AirplaneDizVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    PowerUpDizVisual::OnSpawned(fromPool);
    ClearProjectiles();
}

void AirplaneDizVisual::SetRemoteObject(int, BoardItemVisual* remoteItemVisual,
                                        BoardItemVisual* detatchedVisual) {
    _projectile.remoteTargetItemVisual.Reset(remoteItemVisual);
    _projectile.remoteTargetHiddenPowerUpVisual.Reset(detatchedVisual);
}

bool AirplaneDizVisual::IsTargetRemote(const BoardItem* target) const {
    const BoardItemVisual* visual = target ? target->Visuals() : nullptr;
    return visual && (visual == _projectile.remoteTargetItemVisual.Get() ||
                      visual == _projectile.remoteTargetHiddenPowerUpVisual.Get());
}

const AirplaneProjectileTarget* AirplaneDizVisual::ProjectileForVisual(
    const BoardItemVisual* targetVisual) const {
    if (!targetVisual)
        return nullptr;
    return targetVisual == _projectile.remoteTargetItemVisual.Get() ||
                   targetVisual == _projectile.remoteTargetHiddenPowerUpVisual.Get()
               ? &_projectile
               : nullptr;
}

const AirplaneProjectileTarget* AirplaneDizVisual::GetProjectileForTarget(
    const BoardItem* target) const {
    if (!target)
        return nullptr;
    const BoardItemType type = target->GetBoardItemType();
    if (type == BoardItemType::SoilSpace || type == BoardItemType::GrassSpace) {
        // A spreading space breaks with the diz a projectile flew to.
        const GameBoard* board = target->OnGameBoard();
        const BoardItem* diz = board ? board->GetDiz(target->CurrentIndices()) : nullptr;
        return diz ? ProjectileForVisual(diz->Visuals()) : nullptr;
    }
    return ProjectileForVisual(target->Visuals());
}

float AirplaneDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    const AirplaneProjectileTarget* projectile = GetProjectileForTarget(target);
    if (!projectile)
        return 0.0f;
    float delay = static_cast<float>(projectile->projectileIndex) * _DELAY_BETWEEN_PROJECTILES +
                  _DURATION_OF_PLANE_MOVE;
    const BoardItemVisual* visual = target->Visuals();
    if (visual && visual == _projectile.remoteTargetHiddenPowerUpVisual.Get())
        delay += HIDDEN_POWER_UP_EXTRA_DELAY;
    return delay;
}
