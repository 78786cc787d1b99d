/*
 * Manages three projectile slots, the inherited _projectile and the two declared here, each with
 * its own remote target. SetRemoteObject fills a slot by index, ProjectileForVisual finds the slot
 * aimed at a given visual, and IsTargetRemote answers through that search.
 */
#include "presentation/SuperAirplaneDizVisual.h"

#include "board/model/BoardItem.h"
#include "engine/core/Exceptions.h"

// Gives null for an index outside 0 to 2, which lets SetRemoteObject ignore it; ProjectileAt
// throws for the same index.
AirplaneProjectileTarget* SuperAirplaneDizVisual::MutableProjectileAt(int projectileIndex) {
    switch (projectileIndex) {
        case 0:
            return &_projectile;
        case 1:
            return &_projectileTwo;
        case 2:
            return &_projectileThree;
        default:
            return nullptr;
    }
}

const AirplaneProjectileTarget& SuperAirplaneDizVisual::ProjectileAt(int projectileIndex) const {
    switch (projectileIndex) {
        case 0:
            return _projectile;
        case 1:
            return _projectileTwo;
        case 2:
            return _projectileThree;
        default:
            throw engine::ArgumentOutOfRangeException("projectileIndex",
                                                      "A super airplane has projectiles 0 to 2.");
    }
}

void SuperAirplaneDizVisual::SetRemoteObject(int projectileIndex, BoardItemVisual* remoteItemVisual,
                                             BoardItemVisual* detatchedVisual) {
    AirplaneProjectileTarget* projectile = MutableProjectileAt(projectileIndex);
    if (!projectile)
        return;
    projectile->projectileIndex = projectileIndex;
    projectile->remoteTargetItemVisual.Reset(remoteItemVisual);
    projectile->remoteTargetHiddenPowerUpVisual.Reset(detatchedVisual);
}

const AirplaneProjectileTarget* SuperAirplaneDizVisual::ProjectileForVisual(
    const BoardItemVisual* targetVisual) const {
    // A slot whose remote target is unset or gone also gives null, so without this check a missing
    // visual would match it and IsTargetRemote would answer true.
    if (!targetVisual)
        return nullptr;
    // Slots are searched in launch index order, so if two share a target the lower one is
    // returned.
    for (const AirplaneProjectileTarget* projectile :
         {&_projectile, &_projectileTwo, &_projectileThree}) {
        if (projectile->remoteTargetItemVisual.Get() == targetVisual)
            return projectile;
    }
    return nullptr;
}

bool SuperAirplaneDizVisual::IsTargetRemote(const BoardItem* target) const {
    return ProjectileForVisual(target ? target->Visuals() : nullptr) != nullptr;
}

void SuperAirplaneDizVisual::ClearProjectiles() {
    AirplaneDizVisual::ClearProjectiles();
    _projectileTwo.Clear();
    _projectileThree.Clear();
}
