#include "presentation/BoardItemVisualAnimationPhase.h"

#include <algorithm>
#include <cstdint>

#include "board/level/LevelData.h"
#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"

namespace {

// Phases are handed out again round the manager's kept list, so any phase may
// next serve the biggest part of some turn: a power-up's chain that clears the
// board, a refill that moves every column. Room for a visual per cell of the
// largest board from the start means a reused phase never grows mid-turn.
constexpr std::size_t VISUALS_PER_PHASE_ROOM =
    static_cast<std::size_t>(LevelData::MAX_COLUMNS) * LevelData::MAX_ROWS;

// Phases are made and played on the main thread only.
std::uint64_t NextSerial() {
    static std::uint64_t lastSerial = 0;
    return ++lastSerial;
}

}  // namespace

BoardItemVisualAnimationPhase::BoardItemVisualAnimationPhase(int inIndex, PhaseType inType)
    : _type(inType), _phaseIndex(inIndex), _serial(NextSerial()) {
    _visualsInPhase.reserve(VISUALS_PER_PHASE_ROOM);
}

void BoardItemVisualAnimationPhase::Reuse(int inIndex, PhaseType inType) {
    _type = inType;
    _phaseIndex = inIndex;
    // A new serial: the marks visuals hold of the old use no longer name this phase.
    _serial = NextSerial();
    _visualsInPhase.clear();
    ForgetReadiness();
}

void BoardItemVisualAnimationPhase::AddVisualToPhase(BoardItemVisual* visual) {
    if (!visual || ContainsVisual(visual))
        return;
    _visualsInPhase.emplace_back(visual);
    ForgetReadiness();
    BoardItemVisualPhaseMarks& marks = visual->PhaseMarks();
    // Joining an older phase than the newest one noted leaves the marks alone:
    // for this phase the list then answers.
    if (marks.newestPhaseJoined <= _serial) {
        marks.newestPhaseJoined = _serial;
        marks.inNewestPhase = true;
    }
}

void BoardItemVisualAnimationPhase::RemoveVisualFromPhase(const BoardItemVisual* visual) {
    auto found = std::find_if(_visualsInPhase.begin(), _visualsInPhase.end(),
                              [visual](const auto& entry) { return entry.Raw() == visual; });
    if (found == _visualsInPhase.end())
        return;
    // Only a live visual's marks may be touched; a destroyed one's are gone with it.
    if (BoardItemVisual* live = found->Get()) {
        BoardItemVisualPhaseMarks& marks = live->PhaseMarks();
        if (marks.newestPhaseJoined == _serial)
            marks.inNewestPhase = false;
    }
    _visualsInPhase.erase(found);
    // One visual fewer cannot hold a ready phase back.
    if (!_ready)
        ForgetReadiness();
}

bool BoardItemVisualAnimationPhase::ContainsVisual(const BoardItemVisual* visual) const {
    if (!visual)
        return false;
    const BoardItemVisualPhaseMarks& marks = visual->PhaseMarks();
    if (marks.newestPhaseJoined < _serial)
        return false;
    if (marks.newestPhaseJoined == _serial)
        return marks.inNewestPhase;
    return IsInList(visual);
}

bool BoardItemVisualAnimationPhase::IsInList(const BoardItemVisual* visual) const {
    return std::any_of(_visualsInPhase.begin(), _visualsInPhase.end(),
                       [visual](const auto& entry) { return entry.Raw() == visual; });
}

bool BoardItemVisualAnimationPhase::IsPhaseTypeForRemoval(PhaseType phaseType) {
    return phaseType == PhaseType::RemovalMatch || phaseType == PhaseType::RemovalPowerUp;
}

bool BoardItemVisualAnimationPhase::IsPhaseReadyToStart() {
    if (!IsRemovalPhase())
        return true;
    if (_readyVersion == memberStateVersion) {
#ifndef NDEBUG
        if (_ready != IsPhaseReadyToStartByWalk())
            engine::Log::Error("A removal phase kept a stale readiness answer.");
#endif
        return _ready;
    }
    _ready = WalkReadyToStart();
    _readyVersion = memberStateVersion;
    return _ready;
}

bool BoardItemVisualAnimationPhase::IsPhaseReadyToStartByWalk() const {
    if (!IsRemovalPhase())
        return true;
    return std::all_of(_visualsInPhase.begin(), _visualsInPhase.end(), [](const auto& entry) {
        const BoardItemVisual* visual = entry.Get();
        return !visual || visual->IsVisualNotBlockingNextRemovalPhase() ||
               visual->IsAbleToStartRemovalPhase();
    });
}

bool BoardItemVisualAnimationPhase::WalkReadyToStart() {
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
        if (_visualsInPhase[static_cast<std::size_t>(index)])
            return false;
        engine::Log::Error("Purging null visual via complete check!");
        _visualsInPhase.erase(_visualsInPhase.begin() + index);
        ForgetReadiness();
    }
    return true;
}
