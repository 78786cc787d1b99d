/*
 * Carries a break from the tile to what it covers. The delay taken from the attacker during
 * preparation is kept and reported again when this tile acts as attacker, so a chain of breaks
 * stays in step. After the break, the uncovered diz and space are shielded and a gemstone is
 * released. For airplanes, the tile stands in for goal items beneath it.
 */
#include "board/model/CoveringTile.h"

#include "board/level/GoalVariantType.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/core/EmptyCommand.h"
#include "engine/core/BlockPool.h"
#include "flow/game/GameDirector.h"

void CoveringTile::PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) {
    // With a delay of 0.2 from the attacker, this tile later reports 0.2 to its own target.
    // Without an attacker the earlier value stays.
    if (attacker)
        _stackedDelayFromAttacker = attacker->GetBreakAnimationDelayForTarget(this);
}

void CoveringTile::ResetForNewRefills() {
    // Cleared between refills so that an old delay can't hold back a later break.
    _stackedDelayFromAttacker = 0.0f;
    Tile::ResetForNewRefills();
}

void CoveringTile::PostBreakActions(GameBoard* gameBoard, IntVector2 finalIndices, IAttacker*) {
    if (!gameBoard)
        return;
    // The cell is looked up from the indices passed in, not through the tile's own link to its
    // space.
    BoardSpace* space = gameBoard->FindBoardSpace(finalIndices);
    if (!space)
        return;
    Diz* diz = space->HeldDiz();
    if (diz)
        diz->MarkImmuneFromPowerUpAttacksThisCascade();
    space->MarkImmuneFromPowerUpAttacksThisCascade();
    // Equality, not a mask test: exactly the gemstone kind is freed here.
    if (diz && diz->GetBoardItemType() == BoardItemType::TrappedGemstoneDiz)
        HitBoardItemViaAttacker(gameBoard, diz, this, AttackType::Undefined, true).Work();
}

void CoveringTile::AirplaneTargetCandidates(const AirplaneDiz*, TargetPool& outBoardItemPool) {
    const GameBoard* gameBoard = OnGameBoard();
    const GameDirector* director = gameBoard ? gameBoard->OnGameDirector() : nullptr;
    if (!director || !director->HasGameState())
        return;
    BoardSpace* space = InBoardSpace();
    for (const GoalProgress& progress : director->StateManager().GetGoalProgress()) {
        // Just unmet goals that count item kinds matter here; once those are met, the tile is not
        // offered.
        if (progress.HasMetGoalTarget() ||
            progress.TargetGoal().GetGoalVariantType() != GoalVariantType::ByBoardItemType)
            continue;
        const Diz* diz = space ? space->HeldDiz() : nullptr;
        if (diz && diz->WillItemContributeToGoalWhenCleared())
            outBoardItemPool.insert(this);
        if (space && space->WillItemContributeToGoalWhenCleared())
            outBoardItemPool.insert(this);
    }
}

float CoveringTile::GetBreakAnimationDelayForTarget(const BoardItem*) const {
    return _stackedDelayFromAttacker;
}

KeloDesignPatterns::Command::CommandPtr CoveringTile::GetBreakAnimationForTarget(
    const BoardItem*) const {
    return engine::MakePooled<KeloDesignPatterns::Command::EmptyCommand>();
}
