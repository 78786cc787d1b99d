#pragma once

#include "board/model/IAttacker.h"

// An attacker that is not a board item: no delay and no animation of its own,
// so the target plays its own break. Every use makes a new one. The kinds
// differ only in the attack type they give a hit.
class EmptyAttacker : public IAttacker {
public:
    AttackType GetAttackType() const override { return AttackType::None; }
    float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return 0.0f; }
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override;
};

// The hits of a swap turn (swiped power-ups, the diz at a combo's cell).
class SwipeMatchAttacker : public EmptyAttacker {
public:
    AttackType GetAttackType() const override { return AttackType::Match; }
};

// The hit of a double-tapped power-up.
class DoubleTapAttacker : public EmptyAttacker {
public:
    AttackType GetAttackType() const override { return AttackType::DoubleTap; }
};

// The claw's hit.
class EmptyPowerUpAttacker : public EmptyAttacker {
public:
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
};

// The hit that takes an anchor off the board's lowest row.
class AnchorDizSinkAttacker : public EmptyAttacker {
public:
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
};
