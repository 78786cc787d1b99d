#pragma once

#include "board/model/AttackType.h"
#include "commands/core/Command.h"

class BoardItem;

// What hits a board item: it decides the hit's attack type, how long the
// target's break animation waits and which animation it plays. Attackers that
// are board items also own the claims that keep two attackers from taking the
// same item in one cascade pass (compared by identity).
class IAttacker {
public:
    virtual ~IAttacker() = default;

    virtual AttackType GetAttackType() const = 0;
    // Seconds the target's break animation waits, 0 or more.
    virtual float GetBreakAnimationDelayForTarget(const BoardItem* target) const = 0;
    // The command that animates the target's break on this attacker's behalf;
    // an EmptyCommand (or none) lets the target play its own.
    virtual KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const = 0;
    // The attacker as a board item when it is one (a diz, a covering tile),
    // else null; answered by the kind, so asking costs no cast.
    virtual const BoardItem* AsBoardItem() const { return nullptr; }
};
