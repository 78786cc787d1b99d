/*
 * Chooses the origin of a match, creates the power-up its shape earns there, and builds the
 * animation that draws the broken davi in. SetMatchOriginViaMoveIndex has to run first: it stores
 * the cell that both later steps read, and without that cell neither does anything. The power-up
 * can be placed only once the hit has emptied the origin's cell.
 */
#include "board/rules/BoardItemMatch.h"

#include <memory>
#include <utility>

#include "board/input/GameBoardInputManager.h"
#include "board/model/ClassicDiz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/CreateBoardItemAtIndices.h"
#include "commands/core/EmptyCommand.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameInputManager.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::EmptyCommand;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

namespace {

// A gathered diz that counts toward a goal leaves for the HUD after this long.
constexpr float GATHER_BEFORE_FLIGHT = 0.4f;

}  // namespace

// The shape is kept by address, so it must outlive the match.
BoardItemMatch::BoardItemMatch(GameBoard* inGameBoard, std::vector<BoardItem*> inItemsForMatch,
                               const BoardItemMatchShape& inShape)
    : itemsForMatch(std::move(inItemsForMatch)), shape(&inShape), _gameBoard(inGameBoard) {}

void BoardItemMatch::SetMatchOriginViaMoveIndex() {
    // The power-up takes the origin's cell once the match is hit, so the origin
    // is a diz the hit breaks: never a chained one, whose chain takes the hit
    // instead. A match in which nothing breaks keeps an origin (the match is
    // still hit through it) but no cell for a power-up.
    BoardItem* kept = LastStampedItem(true);
    // Remembered before the fallback below, which may pick an item that does not break.
    const bool breaks = kept != nullptr;
    if (!kept)
        kept = LastStampedItem(false);
    if (!kept)
        return;
    originItem = kept;
    kept->isOriginInMatch = true;
    if (breaks)
        _originBoardLocation = kept->CurrentIndices();
}

// Returns the item with the highest move stamp. An item without a visual counts as 0, and on a tie
// the earlier one stays: stamps 4, 7, 7 keep the second item. Null entries are skipped, and the
// result is null when no item qualifies.
BoardItem* BoardItemMatch::LastStampedItem(bool onlyItemsThatBreak) const {
    BoardItem* kept = nullptr;
    int keptStamp = 0;
    for (BoardItem* item : itemsForMatch) {
        if (!item || (onlyItemsThatBreak && !item->WillItemBreakOnHit()))
            continue;
        const BoardItemVisual* visual = item->Visuals();
        const int stamp = visual ? visual->MoveIndex() : 0;
        if (!kept || stamp > keptStamp) {
            kept = item;
            keptStamp = stamp;
        }
    }
    return kept;
}

// Describes the power-up for a type, or gives nothing for types a match cannot create. Only a
// meteor carries a direction: the player's last swipe, if the board and its input manager can be
// reached and no random direction was asked for. Otherwise the descriptor's own default stays.
std::optional<DizDescriptor> BoardItemMatch::GetPowerUpDescriptor(const GameBoard* gameBoard,
                                                                  BoardItemType itemType,
                                                                  bool useRandomDirection) {
    switch (itemType) {
        case BoardItemType::MeteorDiz: {
            DizDescriptor meteor(BoardItemType::MeteorDiz);
            if (!useRandomDirection && gameBoard) {
                const GameInputManager* input = gameBoard->GameInputManagerOfDirector();
                const auto* boardInput = input ? dynamic_cast<const GameBoardInputManager*>(
                                                     input->GameBoardInstanceInputManager())
                                               : nullptr;
                if (boardInput)
                    meteor.direction = boardInput->LastSwipeDirection();
            }
            return meteor;
        }
        case BoardItemType::BlackholeDiz:
        case BoardItemType::AirplaneDiz:
        case BoardItemType::DiscoballDiz:
            return DizDescriptor(itemType);
        default:
            return std::nullopt;
    }
}

void BoardItemMatch::CreatePowerUpIfNeeded() {
    GameBoard* board = _gameBoard.Get();
    if (!board || shape->PowerUpType() == BoardItemType::None || !_originBoardLocation)
        return;
    const IntVector2 cell = *_originBoardLocation;
    // A diz still in the cell is left alone; the power-up is given up and the error logged.
    if (const Diz* occupant = board->GetDiz(cell)) {
        engine::Log::Error(OCCUPIED_ORIGIN_PREFIX + occupant->Name() + OCCUPIED_ORIGIN_SUFFIX);
        return;
    }
    const std::optional<DizDescriptor> descriptor =
        GetPowerUpDescriptor(board, shape->PowerUpType(), false);
    if (!descriptor)
        return;
    CreateBoardItemAtIndices(board, cell, *descriptor, false).Work();
    // Read back from the board, as the creation command's result is not used; an empty cell means
    // there is nothing to mark or animate.
    Diz* powerUp = board->GetDiz(cell);
    if (!powerUp)
        return;
    // Keeps the new power-up from being set off by attacks of the cascade that created it.
    powerUp->MarkImmuneFromPowerUpAttacksThisCascade();
    if (BoardItemVisual* visual = powerUp->Visuals()) {
        // Starts at zero size, so that the reveal does not begin with the power-up already showing
        // in full.
        visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        visual->AddRevealAnimationToRemovalQueue(nullptr);
    }
}

// Draws a classic diz into the origin's cell when the match makes a power-up. In every other case
// it returns an empty command rather than null, so the result can be used without a check.
CommandPtr BoardItemMatch::GetBreakAnimationForTarget(const BoardItem* target) const {
    GameBoard* board = _gameBoard.Get();
    BoardItemVisual* visual = target ? target->Visuals() : nullptr;
    if (shape->PowerUpType() == BoardItemType::None || !dynamic_cast<const ClassicDiz*>(target) ||
        !_originBoardLocation || !board || !visual)
        return engine::MakePooled<EmptyCommand>();
    engine::GameObject* object = visual->GetGameObject();
    const engine::Vector2 origin = board->IndicesToWorldPosition(*_originBoardLocation);
    auto drawIn = engine::MakePooled<ParallelCommand>();
    // The target's own z is kept, so the pull changes only its place on the board plane and not
    // its depth.
    drawIn->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
        object, origin.ToVector3(visual->GetTransform()->Position().z),
        BoardItemVisual::REMOVAL_SHRINK_DURATION, engine::EaseType::ExpoIn));
    if (target->WillItemContributeToGoalWhenCleared()) {
        // Gathered first, then off to the HUD: the flight waits for the pull.
        auto toGoal = engine::MakePooled<SerialCommand>();
        // The wait starts together with the pull, since both sit in the same parallel command;
        // only the flight is held back, by 0.4.
        toGoal->AddCommand(engine::MakePooled<WaitCommand>(GATHER_BEFORE_FLIGHT));
        toGoal->AddCommand(
            engine::MakePooled<BoardItemVisualFlyToUIGoalDisplayCommand>(board, visual));
        drawIn->AddCommand(toGoal);
    } else {
        // Shrinks over the same duration as the pull, so the diz vanishes as it reaches the
        // origin.
        drawIn->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
            object, engine::Vector3::Zero(), BoardItemVisual::REMOVAL_SHRINK_DURATION,
            engine::EaseType::BackIn));
    }
    return drawIn;
}
