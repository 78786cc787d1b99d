#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "board/input/IGameBoardInputHandler.h"
#include "board/model/DizColor.h"
#include "board/model/DizDirection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "flow/game/GameInputMode.h"
#include "flow/game/IInputModeAware.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class Diz;
class GameBoard;
class IgpuInventory;

// Sits on the game board's object and hands the davi's touch, enter, exit and
// double-tap notifications to the handler of the game's current input mode:
// play, locked (ignores everything), claw, laser gun and tutorial, one handler
// object each. The game's input manager sets the mode; a mode without a
// handler is refused.
//
// It also keeps what the board's rules read of the last swipe (its direction,
// the colour swapped with a discoball), the tutorial's cell lists, and the
// services of the booster handlers: the player's power-up inventory, given by
// whoever builds the game, and the event that tells the tutorial which item a
// booster was used on.
class GameBoardInputManager : public engine::Behaviour, public IInputModeAware {
public:
    using IGameBoardInputHandler = Solvane::GamePlay::InputHandler::IGameBoardInputHandler;
    using HandlerPtr = std::shared_ptr<IGameBoardInputHandler>;

    GameBoardInputManager();

    // Called by the board's initialisation once it has registered this manager.
    void InitializeGameBoardInputManager(GameBoard* inGameBoard);
    // The table's handler for the mode becomes current (engine::InvalidOperationException
    // "Need to specify an IGameBoardInputHandler for {0}" for a mode without one).
    void SetInputMode(GameInputMode newInputMode) override;
    IGameBoardInputHandler& GetInputHandler(GameInputMode inputMode) const;
    // Puts a handler in the table for a mode, replacing the one there; the board
    // initialises it when it initialises the table.
    void SetInputHandler(GameInputMode inputMode, HandlerPtr handler);
    IGameBoardInputHandler* CurrentInputHandler() const { return _currentInputHandler.get(); }
    // The board is going: every handler's sequences end now.
    void EndAllSequences();

    void OnDizTouched(Diz* touchedDiz);
    void OnDizExited(Diz* exitedDiz);
    void OnDizDoubleClicked(Diz* doubleClickedDiz);

    void ResetLastColorSwiped() { _lastColorSwiped = DizColor::Random; }
    DizDirection LastSwipeDirection() const { return _lastSwipeDirection; }
    void SetLastSwipeDirection(DizDirection direction) { _lastSwipeDirection = direction; }
    DizColor LastColorSwiped() const { return _lastColorSwiped; }
    void SetLastColorSwiped(DizColor color) { _lastColorSwiped = color; }
    // Cells whose davi the tutorial refuses; none means every cell is refused.
    const std::optional<std::vector<IntVector2>>& IdxBlockList() const { return _idxBlockList; }
    void SetIdxBlockList(std::optional<std::vector<IntVector2>> cells) {
        _idxBlockList = std::move(cells);
    }
    const std::optional<std::vector<IntVector2>>& IdxDoubleClickWhiteList() const {
        return _idxDoubleClickWhiteList;
    }
    void SetIdxDoubleClickWhiteList(std::optional<std::vector<IntVector2>> cells) {
        _idxDoubleClickWhiteList = std::move(cells);
    }

    // The inventory the booster sequences take their power-up from; none: they
    // take nothing.
    IgpuInventory* GetIgpuInventory() const { return _igpuInventory; }
    void SetIgpuInventory(IgpuInventory* inventory) { _igpuInventory = inventory; }
    // An item a booster was used on (the tutorial follows it).
    engine::Event<BoardItem*>& TutorialBoardItemClicked() { return _tutorialBoardItemClicked; }
    void FireTutorialBoardItemClickedEvent(BoardItem* item) {
        _tutorialBoardItemClicked.Raise(item);
    }

protected:
    void Update() override;

private:
    HandlerPtr _currentInputHandler;
    // In mode order, which is the order the handlers are initialised in.
    std::map<GameInputMode, HandlerPtr> _inputHandlerDict;
    DizDirection _lastSwipeDirection = DizDirection::None;
    DizColor _lastColorSwiped = DizColor::Random;
    std::optional<std::vector<IntVector2>> _idxBlockList;
    std::optional<std::vector<IntVector2>> _idxDoubleClickWhiteList;
    IgpuInventory* _igpuInventory = nullptr;
    engine::Event<BoardItem*> _tutorialBoardItemClicked;
};
