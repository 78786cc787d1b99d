#pragma once

#include "flow/game/GameInputMode.h"
#include "flow/game/IInputModeAware.h"
#include "flow/game/InputModeAwareRef.h"

class GameDirector;

// The input mode of one game scene, and the fan-out of every change to the parts that react
// to it: the director's board, the board's input manager and the director's UI manager, in
// that order. Owned by whoever builds the game scene; the director and the board are given
// it, nothing looks it up.
//
// The director and the input manager know each other while both live: destroying either
// one unbinds the other, so a mode set after the game was dropped finds no director and
// reads NotInitialized instead of reaching freed memory.
class GameInputManager {
public:
    using InputMode = GameInputMode;

    GameInputManager() = default;
    ~GameInputManager();
    GameInputManager(const GameInputManager&) = delete;
    GameInputManager& operator=(const GameInputManager&) = delete;

    InputMode CurrentInputMode() const { return _currentInputMode_; }
    // Without a director or with no live board in it, the mode becomes NotInitialized and
    // nobody is told. Otherwise the mode is kept and told to the board, the board's input
    // manager and the UI manager, in this order, those that are there; every set tells
    // them again, also an unchanged mode. Either way the breadcrumb "Entered
    // GameInputManager InputMode: {0}" names the mode now current.
    void SetCurrentInputMode(InputMode mode);

    // The board's input manager, registered by the board when it is initialised; null when
    // none was or it is gone.
    IInputModeAware* GameBoardInstanceInputManager() const {
        return _gameBoardInstanceInputManager.Get();
    }
    void SetGameBoardInstanceInputManager(InputModeAwareRef inputManager) {
        _gameBoardInstanceInputManager = inputManager;
    }

    // Binds the game's director (null unbinds); the director learns of this manager too.
    void Init(GameDirector* director);
    GameDirector* Director() const { return _gameDirector; }

private:
    friend class GameDirector;
    // The director is going away: forget it without calling back.
    void ForgetDirector() { _gameDirector = nullptr; }

    GameDirector* _gameDirector = nullptr;
    InputMode _currentInputMode_ = InputMode::NotInitialized;
    InputModeAwareRef _gameBoardInstanceInputManager;
};
