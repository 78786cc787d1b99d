#include "presentation/BIVAnimationPhaseManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/model/BoardItem.h"
#include "commands/queue/CommandQueue.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"

using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

namespace {

// Sweeps are triggered on the main thread only; every one gets its own number,
// on whichever board, so a visual's marks never mistake another's for its own.
std::uint64_t NextSweep() {
    static std::uint64_t lastSweep = 0;
    return ++lastSweep;
}

// The phase waits of a visual's queue. The visual and the phases are fields and
// the condition only captures the command itself, so the condition is stored
// inside its std::function: one allocation less for every wait of every
// visual of every turn. A wait whose condition holds when it starts completes
// there and then, as its first poll would, without starting a poll; one whose
// condition does not starts polling without testing it a second time.
class PhaseWait : public WaitUntilConditionMetCommand {
public:
    void Execute() override {
        if (IsPolling()) {
            WaitUntilConditionMetCommand::Execute();
        } else if (IsMet()) {
            OnComplete();
        } else {
            ExecuteUnmet();
        }
    }

protected:
    explicit PhaseWait(BoardItemVisual& visual)
        : WaitUntilConditionMetCommand([this] { return IsMet(); }), _visual(&visual) {}

    virtual bool IsMet() = 0;
    bool HasVisual() const { return static_cast<bool>(_visual); }

private:
    engine::Ref<BoardItemVisual> _visual;
};

// Waits for a run of removal phases to complete, the earliest first: one wait
// for every removal phase a visual's move must follow, however many matches
// came before it. The run is the batch's, shared by all its waits.
class PhaseCompletionWait final : public PhaseWait {
public:
    using Run = BIVAnimationPhaseManager::RemovalRun;

    PhaseCompletionWait(BoardItemVisual& visual, std::shared_ptr<const Run> run, std::size_t first)
        : PhaseWait(visual), _run(std::move(run)), _next(first), _end(_run ? _run->size() : 0) {}

private:
    bool IsMet() override {
        if (!HasVisual() || !_run) {
            engine::Log::Error("Tried to check a wait until command with null refs.");
            return true;
        }
        // A completed phase stays complete: each is tested until it is, then
        // never again.
        for (; _next < _end; ++_next) {
            if (!(*_run)[_next]->IsPhaseComplete())
                return false;
        }
        return true;
    }

    std::shared_ptr<const Run> _run;
    std::size_t _next;
    std::size_t _end;
};

class PhaseStartWait final : public PhaseWait {
public:
    PhaseStartWait(BoardItemVisual& visual, BIVAnimationPhaseManager::PhasePtr phase)
        : PhaseWait(visual), _phase(std::move(phase)) {}

private:
    bool IsMet() override {
        if (!HasVisual() || !_phase) {
            engine::Log::Error("Tried to check for start with null refs.");
            return true;
        }
        return _phase->IsPhaseReadyToStart();
    }

    BIVAnimationPhaseManager::PhasePtr _phase;
};

}  // namespace

BIVAnimationPhaseManager::PhasePtr BIVAnimationPhaseManager::MostRecentPhaseQueued() const {
    return _phasesBatch.empty() ? nullptr : _phasesBatch.back();
}

BIVAnimationPhaseManager::PhasePtr BIVAnimationPhaseManager::TakePhase(int index, PhaseType type) {
    if (PhasePtr phase = _keptPhases.TakeUnheld()) {
        phase->Reuse(index, type);
        return phase;
    }
    auto phase = std::make_shared<BoardItemVisualAnimationPhase>(index, type);
    _keptPhases.Keep(phase);
    return phase;
}

std::shared_ptr<BIVAnimationPhaseManager::RemovalRun> BIVAnimationPhaseManager::TakeRun() {
    if (std::shared_ptr<RemovalRun> run = _keptRuns.TakeUnheld()) {
        run->clear();
        return run;
    }
    auto run = std::make_shared<RemovalRun>();
    _keptRuns.Keep(run);
    return run;
}

void BIVAnimationPhaseManager::CreateNewAnimationPhaseIfNeeded(PhaseType phaseType) {
    const bool reusable =
        phaseType == PhaseType::Movement || phaseType == PhaseType::RemovalPowerUp;
    if (!_phasesBatch.empty() && _phasesBatch.back()->Type() == phaseType && reusable)
        return;
    _phasesBatch.push_back(TakePhase(_currentPhaseIndex, phaseType));
    BoardItemVisualAnimationPhase* phase = _phasesBatch.back().get();
    if (phase->IsRemovalPhase() && !_hitVisualsWaitingForRemovalPhase.empty()) {
        for (const auto& parked : _hitVisualsWaitingForRemovalPhase)
            phase->AddVisualToPhase(parked.Get());
        _hitVisualsWaitingForRemovalPhase.clear();
    }
    ++_currentPhaseIndex;
}

void BIVAnimationPhaseManager::AddVisualToRecentlyQueuedPhase(BoardItemVisual* visual) {
    if (!_phasesBatch.empty())
        _phasesBatch.back()->AddVisualToPhase(visual);
}

void BIVAnimationPhaseManager::AddHitVisualsToQueueUntilNextRemovalPhaseIsCreated(
    BoardItemVisual* visual) {
    if (!_phasesBatch.empty() && _phasesBatch.back()->IsRemovalPhase())
        _phasesBatch.back()->AddVisualToPhase(visual);
    else
        _hitVisualsWaitingForRemovalPhase.emplace_back(visual);
}

void BIVAnimationPhaseManager::AddBoardItemToRecentlyQueuedPhase(const BoardItem* boardItem) {
    if (boardItem && boardItem->Visuals())
        AddVisualToRecentlyQueuedPhase(boardItem->Visuals());
}

void BIVAnimationPhaseManager::AddBoardItemsToRecentlyQueuedPhase(
    const std::vector<BoardItem*>& boardItems) {
    for (const BoardItem* boardItem : boardItems)
        AddBoardItemToRecentlyQueuedPhase(boardItem);
}

void BIVAnimationPhaseManager::AddCompletionWait(BoardItemVisual& visual,
                                                 std::size_t firstRemovalPhase) {
    visual.PhaseQueue().AddStep(
        engine::MakePooled<PhaseCompletionWait>(visual, _removalPhasesSeen, firstRemovalPhase));
}

void BIVAnimationPhaseManager::AddTrigger(BoardItemVisual& visual, const PhasePtr& phase) {
    if (phase->IsRemovalPhase())
        visual.PhaseQueue().AddStep(engine::MakePooled<PhaseStartWait>(visual, phase));
    visual.PhaseQueue().AddStep(
        engine::MakePooled<TriggerVisualAnimationPhaseCommand>(&visual, phase));
}

BoardItemVisualPhaseMarks& BIVAnimationPhaseManager::MarksFor(BoardItemVisual& visual) {
    BoardItemVisualPhaseMarks& marks = visual.PhaseMarks();
    if (marks.sweep != _sweep) {
        marks.sweep = _sweep;
        marks.removalPhasesAwaited = 0;
        marks.toStart = false;
    }
    return marks;
}

void BIVAnimationPhaseManager::MakeAndTriggerQueuesForAllVisuals() {
    if (_phasesBatch.empty())
        return;
    _sweep = NextSweep();
    _removalPhasesSeen = TakeRun();
    _visualsToStart.clear();
    for (const PhasePtr& phase : _phasesBatch) {
        if (phase->IsRemovalPhase())
            _removalPhasesSeen->push_back(phase);
        const std::size_t removalPhases = _removalPhasesSeen->size();
        // Read in place: nothing here runs a command, so only the null entries
        // taken out below change the list.
        const auto& members = phase->VisualsInPhase();
        if (phase->Type() == PhaseType::Movement) {
            for (const auto& member : members) {
                BoardItemVisual* visual = member.Get();
                if (!visual)
                    continue;
                std::size_t& awaited = MarksFor(*visual).removalPhasesAwaited;
                if (awaited < removalPhases) {
                    AddCompletionWait(*visual, awaited);
                    awaited = removalPhases;
                }
            }
        }
        for (std::size_t index = 0; index < members.size();) {
            BoardItemVisual* visual = members[index].Get();
            if (!visual) {
                engine::Log::Error("Null visual in queue!");
                phase->RemoveVisualFromPhase(members[index].Raw());
                continue;
            }
            BoardItemVisualPhaseMarks& marks = MarksFor(*visual);
            if (!marks.toStart) {
                marks.toStart = true;
                _visualsToStart.emplace_back(visual);
            }
            AddTrigger(*visual, phase);
            ++index;
        }
    }
    for (const auto& entry : _visualsToStart) {
        BoardItemVisual* visual = entry.Get();
        if (visual && !visual->PhaseQueue().IsRunning())
            visual->PhaseQueue().StartProcessingCommands();
    }
    _phasesBatch.clear();
    _removalPhasesSeen.reset();
    _visualsToStart.clear();
}
