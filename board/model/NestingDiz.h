#pragma once

#include <vector>

#include "board/level/DizDescriptor.h"
#include "board/model/Diz.h"
#include "board/model/IAirplaneTarget.h"
#include "engine/core/Ref.h"

class NestingDizVisual;

// A diz of several layers (its lives) that leaves a baby bomb in its cell when
// its last layer breaks.
class NestingDiz : public Diz, public IAirplaneTarget {
public:
    NestingDiz();

    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::NestingDiz; }
    ::DizColor GetDizColor() const override { return ::DizColor::None; }
    bool RespondToDoubleTap() const override { return false; }
    bool CanBeShuffled() const override { return false; }
    void GetBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>&) override {}

    void Initialize(Board* onBoard) override;
    // Its break waits for the attacker and then plays its own layers' break.
    void PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) override;
    // Leaves its cell to a new baby bomb, revealed by its own break animation.
    void ClearIndicesAndRecylce() override;
    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    // An airplane target while an unmet goal counts nesting davi or baby bombs.
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;

    const DizDescriptor& BabyBombDescriptor() const { return _babyBombDescriptor; }

private:
    engine::Ref<NestingDizVisual> _cachedNestingDizVisual;
    DizDescriptor _babyBombDescriptor;
};
