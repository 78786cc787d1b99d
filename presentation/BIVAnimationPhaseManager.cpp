#include "presentation/BIVAnimationPhaseManager.h"

#include <algorithm>
#include <cstddef>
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

// The phase waits of a visual's queue. The visual and the phases are fields and
// the condition only captures the command itself, so the condition is stored
// inside its std::function: one allocation less for every wait of every
// visual of every turn. A wait whose condition holds when it starts completes
// there and then, as its first poll would, without starting a poll.
class PhaseWait : public WaitUntilConditionMetCommand {
public:
    void Execute() override {
        if (!IsPolling() && IsMet()) {
            OnComplete();
            return;
        }
        WaitUntilConditionMetCommand::Execute();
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
// came before it.
class PhaseCompletionWait final : public PhaseWait {
public:
    using Phases = std::vector<BIVAnimationPhaseManager::PhasePtr>;

    PhaseCompletionWait(BoardItemVisual& visual, Phases::const_iterator first,
                        Phases::const_iterator last)
        : PhaseWait(visual), _first(*first), _more(first + 1, last) {}

private:
    bool IsMet() override {
        if (!HasVisual() || !_first) {
            engine::Log::Error("Tried to check a wait until command with null refs.");
            return true;
        }
        // A completed phase stays complete: each is tested until it is, then
        // never again.
        for (; _completed <= _more.size(); ++_completed) {
            if (!PhaseAt(_completed).IsPhaseComplete())
                return false;
        }
        return true;
    }

    BoardItemVisualAnimationPhase& PhaseAt(std::size_t index) const {
        return index == 0 ? *_first : *_more[index - 1];
    }

    BIVAnimationPhaseManager::PhasePtr _first;
    Phases _more;
    std::size_t _completed = 0;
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

void BIVAnimationPhaseManager::CreateNewAnimationPhaseIfNeeded(PhaseType phaseType) {
    const PhasePtr newest = MostRecentPhaseQueued();
    const bool reusable =
        phaseType == PhaseType::Movement || phaseType == PhaseType::RemovalPowerUp;
    if (newest && newest->Type() == phaseType && reusable)
        return;
    auto phase = std::make_shared<BoardItemVisualAnimationPhase>(_currentPhaseIndex, phaseType);
    _phasesBatch.push_back(phase);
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
    const PhasePtr newest = MostRecentPhaseQueued();
    if (newest && newest->IsRemovalPhase())
        newest->AddVisualToPhase(visual);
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
    const auto first = _removalPhasesSeen.cbegin() + static_cast<std::ptrdiff_t>(firstRemovalPhase);
    visual.PhaseQueue().AddCommand(
        engine::MakePooled<PhaseCompletionWait>(visual, first, _removalPhasesSeen.cend()));
}

void BIVAnimationPhaseManager::AddTrigger(BoardItemVisual& visual, const PhasePtr& phase) {
    if (phase->IsRemovalPhase())
        visual.PhaseQueue().AddCommand(engine::MakePooled<PhaseStartWait>(visual, phase));
    visual.PhaseQueue().AddCommand(
        engine::MakePooled<TriggerVisualAnimationPhaseCommand>(&visual, phase));
}

BIVAnimationPhaseManager::QueuedForVisual& BIVAnimationPhaseManager::QueuedFor(
    const BoardItemVisual* visual) {
    auto found = std::lower_bound(_queuedForVisuals.begin(), _queuedForVisuals.end(), visual,
                                  [](const QueuedForVisual& entry, const BoardItemVisual* key) {
                                      return entry.visual < key;
                                  });
    if (found == _queuedForVisuals.end() || found->visual != visual)
        found = _queuedForVisuals.insert(found, QueuedForVisual{visual, 0, false});
    return *found;
}

void BIVAnimationPhaseManager::MakeAndTriggerQueuesForAllVisuals() {
    _removalPhasesSeen.clear();
    _visualsToStart.clear();
    _queuedForVisuals.clear();
    for (const PhasePtr& phase : _phasesBatch) {
        if (phase->IsRemovalPhase())
            _removalPhasesSeen.push_back(phase);
        // A copy: destroyed visuals are taken out of the phase on the way.
        _phaseMembers.assign(phase->VisualsInPhase().begin(), phase->VisualsInPhase().end());
        if (phase->Type() == PhaseType::Movement) {
            for (const auto& member : _phaseMembers) {
                BoardItemVisual* visual = member.Get();
                if (!visual)
                    continue;
                std::size_t& awaited = QueuedFor(visual).removalPhasesAwaited;
                if (awaited < _removalPhasesSeen.size()) {
                    AddCompletionWait(*visual, awaited);
                    awaited = _removalPhasesSeen.size();
                }
            }
        }
        for (const auto& member : _phaseMembers) {
            BoardItemVisual* visual = member.Get();
            if (!visual) {
                engine::Log::Error("Null visual in queue!");
                phase->RemoveVisualFromPhase(member.Raw());
                continue;
            }
            QueuedForVisual& queued = QueuedFor(visual);
            if (!queued.toStart) {
                queued.toStart = true;
                _visualsToStart.emplace_back(visual);
            }
            AddTrigger(*visual, phase);
        }
    }
    for (const auto& entry : _visualsToStart) {
        BoardItemVisual* visual = entry.Get();
        if (visual && !visual->PhaseQueue().IsRunning())
            visual->PhaseQueue().StartProcessingCommands();
    }
    _phasesBatch.clear();
    _removalPhasesSeen.clear();
    _visualsToStart.clear();
    _phaseMembers.clear();
    _queuedForVisuals.clear();
}
