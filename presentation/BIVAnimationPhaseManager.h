#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "presentation/BoardItemVisualAnimationPhase.h"
#include "presentation/BoardItemVisualPhaseMarks.h"
#include "presentation/UnheldReuseList.h"

class BoardItem;
class BoardItemVisual;

// Records, while a turn is resolved, the ordered phases of its replay, and turns
// them into one queue of phase waits and starts per visual once the turn is
// resolved. One per board; its counters are never reset.
//
// Two waits keep the replay in the order of the resolution: a visual's move of a
// Movement phase waits for every earlier removal phase to complete, and a
// visual's part in a removal phase waits until no visual of that phase still
// has a move to play (unless its part there is a hit or a reveal).
//
// A visual's queue waits for each removal phase once: a later move of the same
// visual in the same batch waits only for the removal phases made since its
// last move, because its queue runs in order and a completed phase stays
// complete (nothing joins a phase once its batch is triggered). A turn of many
// matches and falls would otherwise give every visual a wait per match for
// every one of its falls. The phases one move waits for share one wait.
//
// Nothing of a turn's triggering is freed for the next: phases no one holds any
// more are reused, with their member lists' room, and the runs of removal
// phases the completion waits read are shared and recycled the same way.
class BIVAnimationPhaseManager {
public:
    using PhaseType = BoardItemVisualAnimationPhase::PhaseType;
    using PhasePtr = std::shared_ptr<BoardItemVisualAnimationPhase>;

    BIVAnimationPhaseManager() = default;
    BIVAnimationPhaseManager(const BIVAnimationPhaseManager&) = delete;
    BIVAnimationPhaseManager& operator=(const BIVAnimationPhaseManager&) = delete;

    // Adds one to the board-wide movement counter and answers the new value.
    int GlobalVisualItemMovementIndex() { return ++_globablVisualItemMovementIndex; }
    // The last phase of the turn's batch, or null when the batch is empty.
    PhasePtr MostRecentPhaseQueued() const;

    // Opens a phase of the type, unless the newest phase already has it and the
    // type is Movement or RemovalPowerUp: every match opens its own phase. A new
    // removal phase takes in the visuals parked for it.
    void CreateNewAnimationPhaseIfNeeded(PhaseType phaseType);
    // Adds the visual (once) to the newest phase, when there is one.
    void AddVisualToRecentlyQueuedPhase(BoardItemVisual* visual);
    // A hit, break or reveal joins the newest phase when it is a removal phase,
    // else it waits for the next removal phase to be opened, in this turn or a
    // later one.
    void AddHitVisualsToQueueUntilNextRemovalPhaseIsCreated(BoardItemVisual* visual);
    void AddBoardItemToRecentlyQueuedPhase(const BoardItem* boardItem);
    void AddBoardItemsToRecentlyQueuedPhase(const std::vector<BoardItem*>& boardItems);

    // Builds and starts the queues of the turn's phases, then forgets the batch
    // (parked visuals stay parked).
    void TriggerAllAnimationPhases() { MakeAndTriggerQueuesForAllVisuals(); }

    const std::vector<PhasePtr>& PhasesBatch() const { return _phasesBatch; }
    std::size_t ParkedVisualCount() const { return _hitVisualsWaitingForRemovalPhase.size(); }
    int PhasesMade() const { return _currentPhaseIndex; }

    // The batch's removal phases in order, as far as a trigger has come: read
    // by the completion waits it made, each from its own first one to where
    // the run stood when the wait was made.
    using RemovalRun = std::vector<PhasePtr>;

    // Phases kept for reuse, in use or not.
    std::size_t PhasesKept() const { return _keptPhases.Size(); }

private:
    void MakeAndTriggerQueuesForAllVisuals();
    // Sets the visual's queue waiting for the removal phases seen so far from
    // this one on, and notes that it does.
    void AddCompletionWait(BoardItemVisual& visual, std::size_t firstRemovalPhase);
    static void AddTrigger(BoardItemVisual& visual, const PhasePtr& phase);
    // The visual's marks for this sweep, emptied when they are an older sweep's.
    BoardItemVisualPhaseMarks& MarksFor(BoardItemVisual& visual);
    // A kept phase that no one else holds, made new, or a new one.
    PhasePtr TakePhase(int index, PhaseType type);
    // A kept run that no wait holds any more, emptied, or a new one.
    std::shared_ptr<RemovalRun> TakeRun();

    int _currentPhaseIndex = 0;
    int _globablVisualItemMovementIndex = 0;
    std::vector<PhasePtr> _phasesBatch;
    std::vector<engine::Ref<BoardItemVisual>> _hitVisualsWaitingForRemovalPhase;
    // Kept between turns so that triggering allocates nothing of its own once warm.
    std::shared_ptr<RemovalRun> _removalPhasesSeen;
    std::vector<engine::Ref<BoardItemVisual>> _visualsToStart;
    // Enough for the phases and runs of several long turns still playing; a
    // few are tried per take before a new one is made.
    UnheldReuseList<BoardItemVisualAnimationPhase> _keptPhases{512, 16};
    UnheldReuseList<RemovalRun> _keptRuns{512, 16};
    // The sweep being triggered; the visuals' marks name it.
    std::uint64_t _sweep = 0;
};
