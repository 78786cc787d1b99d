/*
 * Links a power-up's place in a chain reaction to its visual, its cell and the level's goals. The
 * delay stacked on it when it is hit is added to its visual's travel time and passed on to its
 * targets. Being hit also spreads grass and soil from its cell. The tile checks and the soil and
 * grass checks ask the space it stands in, while the airplane check asks the game state.
 */
#include "board/model/PowerUpDiz.h"

#include "board/level/GoalVariantType.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/rules/spreading/SpreadSpreadableViaBrokenDiz.h"
#include "commands/core/EmptyCommand.h"
#include "engine/core/BlockPool.h"
#include "flow/game/GameDirector.h"
#include "presentation/PowerUpDizVisual.h"

float PowerUpDiz::GetBreakAnimationDelayForTarget(const BoardItem* target) const {
    PowerUpDizVisual* visual = _PowerUpVisuals();
    // With a stacked delay of 0.5 and 0.2 from the visual, the target waits 0.7 seconds; without a
    // power-up visual it waits the stacked 0.5.
    return StackedDelayFromAttacker() +
           (visual ? visual->GetBreakAnimationDelayForIAttacker(target) : 0.0f);
}

KeloDesignPatterns::Command::CommandPtr PowerUpDiz::GetBreakAnimationForTarget(
    const BoardItem* target) const {
    if (PowerUpDizVisual* visual = _PowerUpVisuals())
        return visual->GetBreakAnimationForIAttacker(target);
    return engine::MakePooled<KeloDesignPatterns::Command::EmptyCommand>();
}

void PowerUpDiz::PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) {
    Diz::PrepBoardItemForHitAdditionalSteps(attacker);
    SpreadSpreadableViaBrokenDiz(SpreadableType::Grass, OnGameBoard(), this).Work();
    SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, OnGameBoard(), this).Work();
}

bool PowerUpDiz::IsHeldByItsCell() const {
    // Standing over a space is not enough: the space must hold this very diz, compared by pointer.
    const BoardSpace* space = InBoardSpace();
    return space && space->HeldDiz() == this;
}

bool PowerUpDiz::IsChainedViaTile() const {
    return IsHeldByItsCell() && Diz::IsChainedViaTile();
}

bool PowerUpDiz::IsBlockedViaTile() const {
    return IsHeldByItsCell() && Diz::IsBlockedViaTile();
}

void PowerUpDiz::AirplaneTargetCandidates(const AirplaneDiz*, TargetPool& outBoardItemPool) {
    const GameBoard* gameBoard = OnGameBoard();
    const GameDirector* director = gameBoard ? gameBoard->OnGameDirector() : nullptr;
    const ::BoardItemType ownType = GetBoardItemType();
    // Without a running game state there are no goals to read, so no candidate is offered.
    if (!director || !director->HasGameState() ||
        !::AreTypesCompatible(ownType, ::BoardItemType::ALL_BREAKABLES))
        return;
    for (const GoalProgress& progress : director->StateManager().GetGoalProgress()) {
        const GoalData& goal = progress.TargetGoal();
        if (!progress.HasMetGoalTarget() &&
            goal.GetGoalVariantType() == GoalVariantType::ByBoardItemType &&
            ::AreTypesCompatible(goal.GetBoardItemType(), ownType)) {
            outBoardItemPool.insert(this);
            // One unmet goal is enough, as this diz can be a candidate just once.
            return;
        }
    }
}

void PowerUpDiz::OnVisualsChanged() {
    Diz::OnVisualsChanged();
    // The cast is done once per change of visual, so the delay and animation queries during a
    // cascade need none.
    _powerUpVisual.Reset(dynamic_cast<PowerUpDizVisual*>(Visuals()));
}

bool PowerUpDiz::IsSoiledPowerUp() const {
    const BoardSpace* space = InBoardSpace();
    return space && space->GetBoardItemType() == ::BoardItemType::SoilSpace;
}

bool PowerUpDiz::IsGrassedPowerUp() const {
    const BoardSpace* space = InBoardSpace();
    return space && space->GetBoardItemType() == ::BoardItemType::GrassSpace;
}
