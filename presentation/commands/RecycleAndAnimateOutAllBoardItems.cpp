/*
 * Builds a shrink command for each held diz and tile, runs them side by side, and recycles the
 * board's items once all have ended. The delays, not the order of adding, make the rows go one
 * after another.
 */
#include "presentation/commands/RecycleAndAnimateOutAllBoardItems.h"

#include <memory>

#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "commands/core/SerialCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"

using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;

RecycleAndAnimateOutAllBoardItems::RecycleAndAnimateOutAllBoardItems(GameBoard* inGameBoard,
                                                                     bool inWithAnimation)
    : _gameBoard(inGameBoard), _isAnimating(inWithAnimation) {}

void RecycleAndAnimateOutAllBoardItems::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    auto shrinkAll = engine::MakePooled<ParallelCommand>();
    const bool animating = _isAnimating;
    // Without animation the returned sequence stays empty, so it adds no shrink time before the
    // recycling.
    auto shrinkLater = [animating](engine::GameObject* object, float delay) {
        auto shrink = engine::MakePooled<SerialCommand>();
        if (animating)
            shrink->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
                object, engine::Vector3::Zero(), SHRINK_DURATION, engine::EaseType::BackIn, delay));
        return shrink;
    };
    board->ItemPicker().ForeachBoardSpace([&](BoardSpace& space) {
        // For y = 3 the diz waits 0.15 s and the tile 0.15 + 0.25 = 0.40 s.
        const float rowDelay = static_cast<float>(space.CurrentIndices().y) * DELAY_PER_ROW;
        if (Diz* diz = space.HeldDiz())
            shrinkAll->AddCommand(shrinkLater(diz->GetGameObject(), rowDelay));
        if (Tile* tile = space.HeldTile())
            shrinkAll->AddCommand(
                shrinkLater(tile->GetGameObject(), rowDelay + TILE_DELAY_AFTER_DIZ));
    });
    // This command is itself parallel: added to it directly, the recycling would not wait for the
    // shrinking.
    auto sequence = engine::MakePooled<SerialCommand>();
    sequence->AddCommand(shrinkAll);
    // The board may go away while the items shrink, so the last step asks the Ref again.
    engine::Ref<GameBoard> boardRef(board);
    sequence->AddAction([boardRef] {
        if (GameBoard* toClear = boardRef.Get())
            toClear->RecycleBoardItems();
    });
    AddCommand(sequence);
}
