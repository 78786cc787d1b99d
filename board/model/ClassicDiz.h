#pragma once

#include "board/model/Diz.h"
#include "board/model/IAirplaneTarget.h"
#include "board/model/IIgpuResponder.h"

// The ordinary coloured diz that matches with its kind.
class ClassicDiz : public Diz, public IAirplaneTarget, public IIgpuResponder {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::ClassicDiz; }
    bool RespondToDoubleTap() const override { return false; }
    // Also shows the colour on the classic visual.
    void SetDizColor(::DizColor inDizColor) override;

    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    // An airplane flies to a classic diz only when clearing it serves a goal.
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;
    // Both boosters may be used on a classic diz.
    bool CanBeActivatedByIgpu(IGPUType igpuType) const override;
};
