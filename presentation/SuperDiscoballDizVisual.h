#pragma once

#include <memory>

#include "commands/core/SerialCommand.h"
#include "presentation/DiscoballDizVisual.h"

class Diz;

// The picture of a super discoball: the power-up made in a target's cell pops
// in at the end of that target's break, and breaks only once it has.
class SuperDiscoballDizVisual : public DiscoballDizVisual {
public:
    static constexpr float _DURATION_OF_POWER_UP_REVEAL = 0.35f;
    // What a created power-up waits beyond its cell's delay: its pop-in.
    static constexpr float POWER_UP_EXTRA_DELAY = 0.8f;

    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // Also kept, so that the pop-in of the power-up made in the target's cell
    // can follow it.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target) override;
    // Appends the pop-in of the power-up (its visual at zero scale) to the
    // break handed out last. Without one the power-up pops in by itself.
    void AddPowerUpRevealToClassicDizRemovalCommand(Diz* powerUpToReveal);

private:
    std::shared_ptr<KeloDesignPatterns::Command::SerialCommand>
        _specialBreakAnimationForPreviousClassicDiz;
};
