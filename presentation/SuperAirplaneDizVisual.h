#pragma once

#include "presentation/AirplaneDizVisual.h"

// The picture of a super airplane: three projectiles, launched one after
// another, each taking its own remote target.
class SuperAirplaneDizVisual : public AirplaneDizVisual {
public:
    static constexpr int PROJECTILE_COUNT = 3;

    // Index 0, 1 or 2 chooses the projectile; any other index is ignored.
    void SetRemoteObject(int projectileIndex, BoardItemVisual* remoteItemVisual,
                         BoardItemVisual* detatchedVisual) override;
    // A remote target of any projectile (dropped power-ups are not considered).
    bool IsTargetRemote(const BoardItem* target) const override;

    // Projectile 0, 1 or 2.
    const AirplaneProjectileTarget& ProjectileAt(int projectileIndex) const;

protected:
    std::size_t Projectiles(ProjectileList& into) const override {
        into = {&_projectile, &_projectileTwo, &_projectileThree};
        return MAX_PROJECTILES;
    }
    const AirplaneProjectileTarget* ProjectileForVisual(
        const BoardItemVisual* targetVisual) const override;
    void ClearProjectiles() override;

private:
    AirplaneProjectileTarget* MutableProjectileAt(int projectileIndex);

    AirplaneProjectileTarget _projectileTwo;
    AirplaneProjectileTarget _projectileThree;
};
