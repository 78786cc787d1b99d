#include "presentation/BoardItemVisualAnimationPhase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"

namespace {

// Most phases hold a handful of visuals (a match, the few hit around it);
// room for them from the start spares the list's growth steps in every phase
// of every turn.
constexpr std::size_t TYPICAL_VISUALS_PER_PHASE = 8;

}  // namespace

BoardItemVisualAnimationPhase::BoardItemVisualAnimationPhase(int inIndex, PhaseType inType)
    : _type(inType), _phaseIndex(inIndex) {
    _visualsInPhase.reserve(TYPICAL_VISUALS_PER_PHASE);
}

void BoardItemVisualAnimationPhase::AddVisualToPhase(BoardItemVisual* visual) {
    if (visual && !ContainsVisual(visual))
        _visualsInPhase.emplace_back(visual);
}

void BoardItemVisualAnimationPhase::RemoveVisualFromPhase(const BoardItemVisual* visual) {
    auto found = std::find_if(_visualsInPhase.begin(), _visualsInPhase.end(),
                              [visual](const auto& entry) { return entry.Raw() == visual; });
    if (found != _visualsInPhase.end())
        _visualsInPhase.erase(found);
}

bool BoardItemVisualAnimationPhase::ContainsVisual(const BoardItemVisual* visual) const {
    return std::any_of(_visualsInPhase.begin(), _visualsInPhase.end(),
                       [visual](const auto& entry) { return entry.Raw() == visual; });
}

bool BoardItemVisualAnimationPhase::IsPhaseTypeForRemoval(PhaseType phaseType) {
    return phaseType == PhaseType::RemovalMatch || phaseType == PhaseType::RemovalPowerUp;
}

bool BoardItemVisualAnimationPhase::IsPhaseReadyToStart() {
    if (!IsRemovalPhase())
        return true;
    for (auto index = static_cast<std::ptrdiff_t>(_visualsInPhase.size()) - 1; index >= 0;
         --index) {
        BoardItemVisual* visual = _visualsInPhase[static_cast<std::size_t>(index)].Get();
        if (!visual) {
            engine::Log::Error("Purging null visual via start check!");
            _visualsInPhase.erase(_visualsInPhase.begin() + index);
            continue;
        }
        if (!visual->IsVisualNotBlockingNextRemovalPhase() && !visual->IsAbleToStartRemovalPhase())
            return false;
    }
    return true;
}

bool BoardItemVisualAnimationPhase::IsPhaseComplete() {
    for (auto index = static_cast<std::ptrdiff_t>(_visualsInPhase.size()) - 1; index >= 0;
         --index) {
        if (!_visualsInPhase[static_cast<std::size_t>(index)]) {
            engine::Log::Error("Purging null visual via complete check!");
            _visualsInPhase.erase(_visualsInPhase.begin() + index);
        }
    }
    return _visualsInPhase.empty();
}
