/*
 * Shows the task cards of one world in two rows, completed ones in the back and the rest in front.
 * TransitionToWorld decides whether to rebuild, to hide first or only to hide; Rebuild empties the
 * rows into the pool, fills them from the level catalogue and animates the bar in. For a
 * celebration, TryGetTaskCardToComplete lifts a card out of the front row and
 * StageCardToCompletedContainer later puts it in the back one. Cards move between the rows and the
 * pool, so one that is lifted out belongs to neither until it is staged.
 */
#include "home/tasks/TaskBar.h"

#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/game/LevelController.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "home/ProgressionController.h"
#include "home/tasks/TaskCard.h"
#include "home/tasks/TaskCardHorizontalLayoutGroup.h"

void TaskBar::SetParts(const Parts& parts) {
    _frontContainer = parts.frontContainer;
    _backContainer = parts.backContainer;
    _nodeAnimateInOut = parts.nodeAnimateInOut;
    _celebrationParent = parts.celebrationParent;
}

void TaskBar::TransitionToWorld(int worldNum) {
    NodeAnimateInOut* animate = _nodeAnimateInOut.Get();
    ProgressionController* progression = _context.progression;
    if (!progression)
        return;
    if (progression->IsInBetweenWorlds()) {
        // The finished world's cards may still be celebrated; the new world's follow.
        if (animate && animate->IsAnimatedIn()) {
            engine::Ref<TaskBar> self(this);
            // Rebuilding waits for the end of the exit, so the old cards stay in their rows while
            // the bar is still visible.
            animate->AnimateOut(false, [self, worldNum] {
                if (TaskBar* bar = self.Get())
                    bar->Rebuild(worldNum);
            });
        } else {
            Rebuild(worldNum);
        }
    } else if (worldNum == progression->CurrentWorld()) {
        // Outside a change of worlds only the current world gets its cards. For any other number
        // the bar animates out and keeps the cards it has.
        Rebuild(worldNum);
    } else if (animate) {
        animate->AnimateOut(false, {});
    }
}

void TaskBar::Rebuild(int worldNum) {
    // The order matters: CleanUp also prepares the pool and the rows that populating needs, and
    // the bar comes in only once its cards are set up.
    CleanUp();
    PopulateTaskCardsForWorld(worldNum);
    RefreshAllCardVisuals();
    if (NodeAnimateInOut* animate = _nodeAnimateInOut.Get())
        animate->AnimateIn(false, {});
}

void TaskBar::Hide() {
    if (NodeAnimateInOut* animate = _nodeAnimateInOut.Get())
        animate->AnimateOut(false, {});
}

void TaskBar::ReturnAllCards(TaskCardHorizontalLayoutGroup* row) {
    if (!row)
        return;
    // PopCard returns null when the row is empty, which ends the loop.
    while (TaskCard* card = row->PopCard()) {
        if (_taskCardPool)
            _taskCardPool->Despawn(engine::Ref<engine::GameObject>(card->GetGameObject()));
    }
    row->ResetAll();
}

void TaskBar::CleanUp() {
    // Cards go back before _taskCardPool is assigned again, so they return to the pool the bar has
    // held so far.
    ReturnAllCards(_frontContainer.Get());
    ReturnAllCards(_backContainer.Get());
    _taskDatas.clear();
    TaskCard::RegisterTemplate();
    _taskCardPool = DeltaPoolController::GetOrCreatePoolForResource(
        TaskCard::PREFAB_PATH, CARD_POOL_SIZE, CARD_POOL_INCREMENT);
    for (TaskCardHorizontalLayoutGroup* row : {_frontContainer.Get(), _backContainer.Get()}) {
        if (row)
            row->InitTaskCardLayoutGroup(TaskCard::SMALL_SIDE);
    }
}

void TaskBar::PopulateTaskCardsForWorld(int worldNum) {
    const LevelController* catalogue = _context.catalogue;
    // World numbers run from 1 to MaxWorldNumber. For any other, the bar stays empty, because
    // Rebuild has already cleaned it up.
    if (!catalogue || !_taskCardPool || worldNum < 1 || worldNum > catalogue->MaxWorldNumber())
        return;
    for (const auto& [level, task] : catalogue->GetTaskDataDictionaryByWorld(worldNum)) {
        auto* card = _taskCardPool->Spawn<TaskCard>(nullptr, true);
        if (!card)
            continue;
        _taskDatas.push_back(task);
        // Must come before DidComplete is asked below, since it gives the pooled card its new task
        // and level.
        card->InitializeWithTaskData(task, level, _context);
        TaskCardHorizontalLayoutGroup* row =
            card->DidComplete() ? _backContainer.Get() : _frontContainer.Get();
        if (row)
            row->PushCard(card);
        card->ScaleToSmall();
    }
    // The cards take their places without motion, as Rebuild animates the whole bar in afterwards.
    RearrangeAllCards(false);
}

void TaskBar::RefreshAllCardVisuals() {
    for (TaskCardHorizontalLayoutGroup* row : {_frontContainer.Get(), _backContainer.Get()}) {
        if (row)
            row->RefreshAllCardVisuals();
    }
}

void TaskBar::RearrangeAllCards(bool shouldAnimate) {
    for (TaskCardHorizontalLayoutGroup* row : {_frontContainer.Get(), _backContainer.Get()}) {
        if (row)
            row->Rearrange(shouldAnimate);
    }
}

// Looks at the first front card only: if that one cannot complete yet, the result is null even
// when a later one could. The caller must hand the card back through
// StageCardToCompletedContainer, because CleanUp returns only cards that are in a row.
TaskCard* TaskBar::TryGetTaskCardToComplete() {
    TaskCardHorizontalLayoutGroup* front = _frontContainer.Get();
    TaskCard* first = front ? front->FirstCard() : nullptr;
    if (!first || !first->CanCompleteNow())
        return nullptr;
    front->PopCard();
    first->GetTransform()->SetParent(_celebrationParent.Get(), true);
    return first;
}

void TaskBar::StageCardToCompletedContainer(TaskCard* card) {
    TaskCardHorizontalLayoutGroup* back = _backContainer.Get();
    if (!card || !back)
        return;
    back->PushCard(card);
    // Set after the push, since a local position counts from the parent. The x is half a small
    // card plus the side padding, which leaves just the padding free to the left of a card centred
    // there.
    card->GetTransform()->SetLocalPosition(
        {TaskCard::SMALL_SIDE * 0.5f + TaskCardHorizontalLayoutGroup::SIDE_PADDING, STAGED_CARD_Y,
         0.0f});
}
