#pragma once

#include "board/model/IAirplaneTarget.h"
#include "board/model/IAttacker.h"
#include "board/model/Tile.h"

// What block and chain tiles share: both hold down what lies under them, both
// are attackers that free a trapped gemstone when they break, and both become
// airplane targets for what they cover.
class CoveringTile : public Tile, public IAttacker, public IAirplaneTarget {
public:
    void PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) override;
    void ResetForNewRefills() override;
    // Frees the cell: its diz and space are immune from power-ups for the rest
    // of the attack phase, and a trapped gemstone under the tile breaks.
    void PostBreakActions(GameBoard* gameBoard, IntVector2 finalIndices,
                          IAttacker* attacker) override;

    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;
    AttackType GetAttackType() const override { return AttackType::None; }
    const BoardItem* AsBoardItem() const override { return this; }
    float GetBreakAnimationDelayForTarget(const BoardItem* target) const override;
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override;

    float StackedDelayFromAttacker() const { return _stackedDelayFromAttacker; }

private:
    float _stackedDelayFromAttacker = 0.0f;
};
