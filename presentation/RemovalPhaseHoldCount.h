#pragma once

#include "presentation/BoardItemVisualAnimationPhase.h"

// A count a visual keeps of what it still has to play (move groups, hits and
// reveals), on which its hold on the start of a removal phase depends. Every
// change tells the phases, so that their kept readiness answers are asked
// again (see BoardItemVisualAnimationPhase::IsPhaseReadyToStart).
class RemovalPhaseHoldCount {
public:
    RemovalPhaseHoldCount() = default;
    RemovalPhaseHoldCount(const RemovalPhaseHoldCount&) = delete;
    RemovalPhaseHoldCount& operator=(const RemovalPhaseHoldCount&) = delete;

    operator int() const { return _count; }  // NOLINT: reads as the count it is

    RemovalPhaseHoldCount& operator=(int count) {
        _count = count;
        BoardItemVisualAnimationPhase::NoteMemberStateChanged();
        return *this;
    }
    RemovalPhaseHoldCount& operator++() { return *this = _count + 1; }
    RemovalPhaseHoldCount& operator--() { return *this = _count - 1; }

private:
    int _count = 0;
};
