#pragma once

#include <memory>
#include <unordered_map>

#include "commands/core/SerialCommand.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/DiscoballDizVisual.h"

class Diz;

// The picture of a super discoball: the power-up made in a target's cell pops
// in at the end of that target's break, and breaks only once it has.
//
// Each target's break is kept by the target's cell, so a power-up's pop-in
// rides on the break of its own cell and no other. A power-up whose cell has
// no break to ride on (the target survived its hit, or its break was
// discarded) pops in by itself; one whose pop-in is cancelled before it has
// played is shown at once. A created power-up is never left invisible.
class SuperDiscoballDizVisual : public DiscoballDizVisual {
public:
    static constexpr float _DURATION_OF_POWER_UP_REVEAL = 0.35f;
    // What a created power-up waits beyond its cell's delay: its pop-in.
    static constexpr float POWER_UP_EXTRA_DELAY = 0.8f;

    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // Also kept by the target's cell, so that the pop-in of the power-up made
    // there can follow it.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target) override;
    // Appends the pop-in of the power-up (its visual at zero scale) to the break
    // kept for the power-up's cell; without one the power-up pops in by itself.
    void AddPowerUpRevealToClassicDizRemovalCommand(Diz* powerUpToReveal);

private:
    // A break kept for its cell, and whether it was discarded before it ran.
    struct KeptBreak {
        std::weak_ptr<KeloDesignPatterns::Command::SerialCommand> animation;
        std::shared_ptr<bool> canceled;
    };
    std::unordered_map<IntVector2, KeptBreak> _breakAnimationsByCell;
};
