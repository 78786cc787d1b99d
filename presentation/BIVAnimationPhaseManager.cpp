#include "presentation/BIVAnimationPhaseManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/model/BoardItem.h"
#include "commands/queue/CommandQueue.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"

using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

namespace {

// The phase waits of a visual's queue. The visual and the phase are fields and
// the condition only captures the command itself, so the condition is stored
// inside its std::function: one allocation less for every wait of every
// visual of every turn.
class PhaseCompletionWait final : public WaitUntilConditionMetCommand {
public:
    PhaseCompletionWait(BoardItemVisual& visual, BIVAnimationPhaseManager::PhasePtr removalPhase)
        : WaitUntilConditionMetCommand([this] { return IsMet(); }),
          _visual(&visual),
          _removalPhase(std::move(removalPhase)) {}

private:
    bool IsMet() const {
        if (!_visual || !_removalPhase) {
            engine::Log::Error("Tried to check a wait until command with null refs.");
            return true;
        }
        return _removalPhase->IsPhaseComplete();
    }

    engine::Ref<BoardItemVisual> _visual;
    BIVAnimationPhaseManager::PhasePtr _removalPhase;
};

class PhaseStartWait final : public WaitUntilConditionMetCommand {
public:
    PhaseStartWait(BoardItemVisual& visual, BIVAnimationPhaseManager::PhasePtr phase)
        : WaitUntilConditionMetCommand([this] { return IsMet(); }),
          _visual(&visual),
          _phase(std::move(phase)) {}

private:
    bool IsMet() const {
        if (!_visual || !_phase) {
            engine::Log::Error("Tried to check for start with null refs.");
            return true;
        }
        return _phase->IsPhaseReadyToStart();
    }

    engine::Ref<BoardItemVisual> _visual;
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
                                                 const PhasePtr& removalPhase) {
    visual.PhaseQueue().AddCommand(std::make_shared<PhaseCompletionWait>(visual, removalPhase));
}

void BIVAnimationPhaseManager::AddTrigger(BoardItemVisual& visual, const PhasePtr& phase) {
    if (phase->IsRemovalPhase())
        visual.PhaseQueue().AddCommand(std::make_shared<PhaseStartWait>(visual, phase));
    visual.PhaseQueue().AddCommand(
        std::make_shared<TriggerVisualAnimationPhaseCommand>(&visual, phase));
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
                for (; awaited < _removalPhasesSeen.size(); ++awaited)
                    AddCompletionWait(*visual, _removalPhasesSeen[awaited]);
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
