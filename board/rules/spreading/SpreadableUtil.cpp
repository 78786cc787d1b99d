/*
 * Decides whether soil or grass may enter the cell of a breaking diz, and swaps the cell's board
 * space when it may. The neighbour route asks HasSpreadableNeighbors first and then joins
 * SpreadSpreadableViaBrokenDiz, which checks the diz and its cell, claims the cell, builds the new
 * space and retires the old one. ReplacedSpaceKinds and CreatedSpaceKind are the table behind both
 * the check and the conversion, so a change to a type's rules has to keep the two in step.
 */
#include "board/rules/spreading/SpreadableUtil.h"

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "engine/core/Transform.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameStateManager.h"
#include "presentation/BoardItemVisual.h"

bool SpreadableUtil::IsFreeNeighbor(const BoardItem& item) {
    return !item.IsChainedViaTile() && !item.IsBlockedViaTile() &&
           !item.isImmuneFromPowerUpAttacksThisCascade;
}

bool SpreadableUtil::OrthogonalSoilPredicate(const BoardItem& item) {
    // Grass counts as a source of soil too: an empty cell beside a grass cell turns to soil.
    return ::AreTypesCompatible(item.GetBoardItemType(),
                                BoardItemType::SoilSpace | BoardItemType::GrassSpace) &&
           IsFreeNeighbor(item);
}

bool SpreadableUtil::OrthogonalGrassPredicate(const BoardItem& item) {
    return ::AreTypesCompatible(item.GetBoardItemType(), BoardItemType::GrassSpace) &&
           IsFreeNeighbor(item);
}

SpreadableUtil::NeighborPredicate SpreadableUtil::GetOrthogonalPredicateForType(
    SpreadableType type) {
    if (type == SpreadableType::Grass || type == SpreadableType::GrassedPowerUp)
        return &OrthogonalGrassPredicate;
    return &OrthogonalSoilPredicate;
}

BoardItemType SpreadableUtil::ReplacedSpaceKinds(SpreadableType type) {
    switch (type) {
        case SpreadableType::Grass:
            // Grass alone never takes an empty floor. Such a cell has to become soil first, while
            // GrassedPowerUp skips that stage.
            return BoardItemType::SoilSpace;
        case SpreadableType::GrassedPowerUp:
            return BoardItemType::EmptyBoardSpace | BoardItemType::SoilSpace;
        case SpreadableType::Soil:
        default:
            return BoardItemType::EmptyBoardSpace;
    }
}

BoardItemType SpreadableUtil::CreatedSpaceKind(SpreadableType type) {
    return type == SpreadableType::Soil ? BoardItemType::SoilSpace : BoardItemType::GrassSpace;
}

BoardItemType SpreadableUtil::SpaceKindAt(const GameBoard& board, IntVector2 indices) {
    const BoardSpace* space = board.FindBoardSpace(indices);
    // None lets callers compare kinds without a null test of their own.
    return space ? space->GetBoardItemType() : BoardItemType::None;
}

BoardSpaceDescriptor SpreadableUtil::GetDescriptorForSpreadable(SpreadableType type) {
    return BoardSpaceDescriptor(CreatedSpaceKind(type));
}

bool SpreadableUtil::HasSpreadableGoal(const GameBoard& board) {
    const GameDirector* director = board.OnGameDirector();
    // The state is asked for only after HasGameState, so a board outside a running game simply has
    // no goal.
    if (!director || !director->HasGameState())
        return false;
    const GameStateManager& state = director->StateManager();
    return state.HasSoilGoal() || state.HasGrassGoal();
}

bool SpreadableUtil::IsBrokenDizSpreadable(SpreadableType type, const GameBoard& board,
                                           const Diz& diz) {
    const IntVector2 cell = diz.CurrentIndices();
    // The cell must still be this diz's: a diz that left its cell (or an
    // effect outside the grid) spreads nothing over another diz's space.
    if (!board.IsValidIndices(cell) || board.GetDiz(cell) != &diz)
        return false;
    // The claim test keeps a cell from going from empty to soil to grass within one attack phase,
    // as the new soil would otherwise qualify for grass at once.
    return diz.WillItemBreakOnHit() && !board.IsSpreadableClaimed(cell) &&
           !diz.IsChainedViaTile() && !diz.IsBlockedViaTile() &&
           ::AreTypesCompatible(SpaceKindAt(board, cell), ReplacedSpaceKinds(type));
}

bool SpreadableUtil::HasSpreadableNeighbors(SpreadableType type, const GameBoard& board,
                                            IntVector2 indices) {
    const NeighborPredicate rule = GetOrthogonalPredicateForType(type);
    bool found = false;
    // The walk visits every neighbour item even after a hit; found only latches, and the rule is
    // no longer called once it is true.
    board.ItemPicker().ForeachBoardItemInDirection(
        indices, SquareGridNeighborDirection::HOLLOW_CROSS,
        [&found, rule](const BoardItem& item) { found = found || rule(item); });
    return found;
}

void SpreadableUtil::SpreadSpreadableViaOrthogonalNeighbors(SpreadableType type, GameBoard& board,
                                                            Diz& brokenDiz, Diz* attackingDiz) {
    if (HasSpreadableNeighbors(type, board, brokenDiz.CurrentIndices()))
        SpreadSpreadableViaBrokenDiz(type, board, brokenDiz, attackingDiz);
}

void SpreadableUtil::SpreadSpreadableViaBrokenDiz(SpreadableType type, GameBoard& board,
                                                  Diz& brokenDiz, Diz* attackingDiz) {
    if (!IsBrokenDizSpreadable(type, board, brokenDiz))
        return;
    const IntVector2 cell = brokenDiz.CurrentIndices();
    // Claimed before the floor changes, so a later call for this cell stops at
    // IsBrokenDizSpreadable.
    board.ClaimSpreadable(cell);
    IAttacker* attacker = attackingDiz ? attackingDiz : &brokenDiz;
    // Fetched before the new space is made, since afterwards the cell leads to the new one.
    BoardSpace* oldSpace = board.GetBoardSpace(cell);

    // The new floor is made first so that a cell never goes without a space:
    // taking the cell over, it holds the cell's diz and tile from now on.
    CreateBoardSpaceAtIndices create(&board, cell, GetDescriptorForSpreadable(type));
    create.Work();
    BoardSpace* newSpace = create.CreatedSpace();
    if (!newSpace)
        return;

    // The old floor breaks away under the diz: its visual plays the break
    // (queued while still bound), then lives on detached until it has played.
    if (BoardItemVisual* visual = oldSpace->Visuals())
        visual->Break(attacker);
    // The visual has to be let go before the space is recycled, or the break animation would go
    // with it.
    oldSpace->DetatchVisuals();
    oldSpace->ClearIndicesAndRecylce();

    if (BoardItemVisual* visual = newSpace->Visuals()) {
        // The new floor starts at zero size, so it stays unseen until its queued reveal plays.
        visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        visual->AddRevealAnimationToRemovalQueue(attacker);
    }
}
