#include "presentation/BIVAnimationPhaseManager.h"

#include <algorithm>
#include <memory>

#include "board/model/BoardItem.h"
#include "commands/queue/CommandQueue.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"

using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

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
    engine::Ref<BoardItemVisual> handle(&visual);
    visual.PhaseQueue().AddCommand(
        std::make_shared<WaitUntilConditionMetCommand>([handle, removalPhase] {
            if (!handle || !removalPhase) {
                engine::Log::Error("Tried to check a wait until command with null refs.");
                return true;
            }
            return removalPhase->IsPhaseComplete();
        }));
}

void BIVAnimationPhaseManager::AddTrigger(BoardItemVisual& visual, const PhasePtr& phase) {
    if (phase->IsRemovalPhase()) {
        engine::Ref<BoardItemVisual> handle(&visual);
        visual.PhaseQueue().AddCommand(
            std::make_shared<WaitUntilConditionMetCommand>([handle, phase] {
                if (!handle || !phase) {
                    engine::Log::Error("Tried to check for start with null refs.");
                    return true;
                }
                return phase->IsPhaseReadyToStart();
            }));
    }
    visual.PhaseQueue().AddCommand(
        std::make_shared<TriggerVisualAnimationPhaseCommand>(&visual, phase));
}

void BIVAnimationPhaseManager::MakeAndTriggerQueuesForAllVisuals() {
    _removalPhasesSeen.clear();
    _visualsToStart.clear();
    for (const PhasePtr& phase : _phasesBatch) {
        if (phase->IsRemovalPhase())
            _removalPhasesSeen.push_back(phase);
        // A copy: destroyed visuals are taken out of the phase on the way.
        const std::vector<engine::Ref<BoardItemVisual>> members = phase->VisualsInPhase();
        if (phase->Type() == PhaseType::Movement) {
            for (const auto& member : members) {
                BoardItemVisual* visual = member.Get();
                if (!visual)
                    continue;
                for (const PhasePtr& earlier : _removalPhasesSeen)
                    AddCompletionWait(*visual, earlier);
            }
        }
        for (const auto& member : members) {
            BoardItemVisual* visual = member.Get();
            if (!visual) {
                engine::Log::Error("Null visual in queue!");
                phase->RemoveVisualFromPhase(member.Raw());
                continue;
            }
            if (std::none_of(_visualsToStart.begin(), _visualsToStart.end(),
                             [visual](const auto& seen) { return seen.Raw() == visual; }))
                _visualsToStart.emplace_back(visual);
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
}
