#pragma once

#include <vector>

#include "board/model/Diz.h"
#include "board/model/IAirplaneTarget.h"
#include "engine/core/Ref.h"

class PowerUpDizVisual;

// A colourless diz that attacks other items when it breaks: its kind's attack
// pattern becomes its chain targets, which break first. As an attacker it
// hands each target the delay at which the power-up itself was set off plus
// what its visual needs to reach that target, so the delays add up along a
// chain reaction and each power-up plays after the one that set it off.
class PowerUpDiz : public Diz, public IAirplaneTarget {
public:
    // A power-up never matches by colour, whatever colour it was given.
    ::DizColor GetDizColor() const override { return ::DizColor::None; }
    bool CanBeShuffled() const override { return false; }
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
    float GetBreakAnimationDelayForTarget(const BoardItem* target) const override;
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override;
    // Takes its attacker's delay, then spreads grass and soil from its cell.
    void PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) override;

    // A tile holds only what its cell holds: a power-up made outside the grid
    // (a combo plane's drop) is never chained or blocked by the tile of the cell
    // it stands over, so it always breaks and leaves the effects layer.
    bool IsChainedViaTile() const override;
    bool IsBlockedViaTile() const override;

    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    // An airplane target only while an unmet goal counts this kind.
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;

    // The visual when it is a power-up visual, else null.
    PowerUpDizVisual* _PowerUpVisuals() const { return _powerUpVisual.Get(); }
    bool IsSoiledPowerUp() const;
    bool IsGrassedPowerUp() const;
    // The target rule of power-up attacks (the same rule as the diz's own).
    static bool StandardPowerUpMatchPredicate(const BoardItem& item) {
        return Diz::StandardPowerUpMatchPredicate(item);
    }

protected:
    PowerUpDiz() = default;
    void OnVisualsChanged() override;

private:
    // The cell's space holds this diz.
    bool IsHeldByItsCell() const;

    // The visual as a power-up visual, set with every change of the visual.
    engine::Ref<PowerUpDizVisual> _powerUpVisual;
};
