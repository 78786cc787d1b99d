/*
 * Adds to the basic diz a colour shown on its own visual, a goal-driven airplane target and
 * booster use.
 */
#include "board/model/ClassicDiz.h"

#include "presentation/ClassicDizVisual.h"

void ClassicDiz::SetDizColor(::DizColor inDizColor) {
    Diz::SetDizColor(inDizColor);
    // The cast also yields null when there is no visual; the colour is then just stored.
    if (auto* visual = dynamic_cast<ClassicDizVisual*>(Visuals()))
        visual->SetDizColor(inDizColor);
}

void ClassicDiz::AirplaneTargetCandidates(const AirplaneDiz*, TargetPool& outBoardItemPool) {
    if (WillItemContributeToGoalWhenCleared())
        outBoardItemPool.insert(this);
}

bool ClassicDiz::CanBeActivatedByIgpu(IGPUType igpuType) const {
    return igpuType == IGPUType::Claw || igpuType == IGPUType::LaserGun;
}
