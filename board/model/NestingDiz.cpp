/*
 * Runs the end of a layered diz: its break is timed behind its attacker, then its cell passes to a
 * baby bomb made from a stored descriptor. The bomb's visual is handed to this diz's own visual,
 * which was cached at initialization and reveals it. Airplanes are offered this diz according to
 * the goals still open in the game state.
 */
#include "board/model/NestingDiz.h"

#include "board/level/GoalVariantType.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/rules/CreateDizAtIndices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/game/GameDirector.h"
#include "presentation/NestingDizVisual.h"

NestingDiz::NestingDiz() : _babyBombDescriptor(BoardItemType::BabyBombDiz) {}

void NestingDiz::Initialize(Board* onBoard) {
    Diz::Initialize(onBoard);
    _cachedNestingDizVisual.Reset(dynamic_cast<NestingDizVisual*>(Visuals()));
}

void NestingDiz::PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) {
    // A hit without an attacker counts as a delay of zero, leaving just the diz's own break
    // duration.
    const float attackerDelay = attacker ? attacker->GetBreakAnimationDelayForTarget(this) : 0.0f;
    SetStackedDelayFromAttacker(attackerDelay + NestingDizVisual::DURATION_OF_BREAK_ANIMATION);
}

void NestingDiz::ClearIndicesAndRecylce() {
    // The cell is read before the base class clears the indices at the end, since the bomb needs
    // it.
    const IntVector2 cell = CurrentIndices();
    GameBoard* gameBoard = OnGameBoard();
    const BoardSpace* space = gameBoard ? gameBoard->FindBoardSpace(cell) : nullptr;
    // The bomb takes the cell only from a nesting diz that still held it:
    // a displaced one must not overwrite the diz that is there now.
    if (space && space->HeldDiz() == this) {
        // The cell must be emptied first, so that the bomb is created in a free cell.
        gameBoard->RemoveDiz(cell);
        CreateDizAtIndices job(gameBoard, cell, _babyBombDescriptor, false);
        job.Work();
        if (Diz* bomb = job.CreatedDiz()) {
            // Keeps the power-up attacks of the cascade that broke this diz from setting off the
            // new bomb at once.
            bomb->MarkImmuneFromPowerUpAttacksThisCascade();
            if (BoardItemVisual* bombVisual = bomb->Visuals()) {
                // At zero scale the bomb can't be seen while the nesting visual, which receives it
                // next, still plays its break.
                bombVisual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
                if (NestingDizVisual* nestingVisual = _cachedNestingDizVisual.Get())
                    nestingVisual->CollectAndQueueBombVisual(bombVisual);
            }
        }
    }
    BoardItem::ClearIndicesAndRecylce();
}

void NestingDiz::AirplaneTargetCandidates(const AirplaneDiz*, TargetPool& outBoardItemPool) {
    const GameBoard* gameBoard = OnGameBoard();
    const GameDirector* director = gameBoard ? gameBoard->OnGameDirector() : nullptr;
    if (!director || !director->HasGameState())
        return;
    // Either type serves the goal, because breaking this diz also yields a baby bomb.
    constexpr BoardItemType SERVED = BoardItemType::NestingDiz | BoardItemType::BabyBombDiz;
    for (const GoalProgress& progress : director->StateManager().GetGoalProgress()) {
        const GoalData& goal = progress.TargetGoal();
        if (!progress.HasMetGoalTarget() &&
            goal.GetGoalVariantType() == GoalVariantType::ByBoardItemType &&
            SharesAnyFlag(goal.GetBoardItemType(), SERVED))
            outBoardItemPool.insert(this);
    }
}
