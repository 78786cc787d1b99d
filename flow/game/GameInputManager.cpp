#include "flow/game/GameInputManager.h"

#include "flow/game/GameDirector.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/text/EnumUtils.h"

GameInputManager::~GameInputManager() {
    Init(nullptr);
}

void GameInputManager::Init(GameDirector* director) {
    if (_gameDirector == director)
        return;
    if (_gameDirector && _gameDirector->_inputManager == this)
        _gameDirector->_inputManager = nullptr;
    _gameDirector = director;
    if (!director)
        return;
    // A director serves one input manager: the one it had before forgets it.
    if (director->_inputManager && director->_inputManager != this)
        director->_inputManager->ForgetDirector();
    director->_inputManager = this;
}

void GameInputManager::SetCurrentInputMode(InputMode mode) {
    if (!_gameDirector || !_gameDirector->GameBoardInstance()) {
        _currentInputMode_ = InputMode::NotInitialized;
    } else {
        _currentInputMode_ = mode;
        // Read afresh for each call: a listener may destroy the next one (the board's
        // clean-up takes its input manager with it).
        if (IInputModeAware* board = _gameDirector->GameBoardInstance().Get())
            board->SetInputMode(mode);
        if (IInputModeAware* boardInput = GameBoardInstanceInputManager())
            boardInput->SetInputMode(mode);
        if (_gameDirector)
            if (IInputModeAware* uiManager = _gameDirector->UIManager().Get())
                uiManager->SetInputMode(mode);
    }
    ErrorReporter::LeaveBreadcrumb("Entered GameInputManager InputMode: " +
                                   KeloUtilities::EnumUtils::ToString(_currentInputMode_));
}
