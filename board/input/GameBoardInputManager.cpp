/*
 * Routes diz touches and frame updates to the handler of the current input mode. The dictionary
 * holds one shared handler per mode, and the current handler is one of its entries, picked by
 * SetInputMode. Until a mode has been set, events are dropped silently.
 * InitializeGameBoardInputManager hands the board to the handlers registered at that moment, not
 * to one installed later.
 */
#include "board/input/GameBoardInputManager.h"

#include <fmt/format.h>

#include "board/input/EmptyInputHandler.h"
#include "board/input/IgpuClawInputHandler.h"
#include "board/input/IgpuLaserGunInputHandler.h"
#include "board/input/PlayModeInputHandler.h"
#include "board/input/TutorialModeInputHandler.h"
#include "engine/core/Exceptions.h"
#include "foundation/text/EnumUtils.h"

GameBoardInputManager::GameBoardInputManager() {
    namespace handlers = Solvane::GamePlay::InputHandler;
    // NotInitialized has no handler: nothing reacts before play begins.
    _inputHandlerDict[GameInputMode::PlayMode] = std::make_shared<handlers::PlayModeInputHandler>();
    // A handler that does nothing, rather than a gap, lets SetInputMode accept this mode while
    // touches are ignored.
    _inputHandlerDict[GameInputMode::LockedMode] = std::make_shared<handlers::EmptyInputHandler>();
    _inputHandlerDict[GameInputMode::IgpuClawSelectionMode] =
        std::make_shared<handlers::IgpuClawInputHandler>();
    _inputHandlerDict[GameInputMode::IgpuLaserGunSelectionMode] =
        std::make_shared<handlers::IgpuLaserGunInputHandler>();
    _inputHandlerDict[GameInputMode::TutorialMode] =
        std::make_shared<handlers::TutorialModeInputHandler>();
}

void GameBoardInputManager::InitializeGameBoardInputManager(GameBoard* inGameBoard) {
    _lastColorSwiped = DizColor::Random;
    for (auto& [mode, handler] : _inputHandlerDict)
        handler->InitializeInputHandler(inGameBoard, this);
}

GameBoardInputManager::IGameBoardInputHandler& GameBoardInputManager::GetInputHandler(
    GameInputMode inputMode) const {
    // A lookup with find adds no entry for an unknown mode, and an empty entry counts as missing
    // too.
    auto found = _inputHandlerDict.find(inputMode);
    if (found == _inputHandlerDict.end() || !found->second)
        throw engine::InvalidOperationException(
            fmt::format("Need to specify an IGameBoardInputHandler for {0}",
                        KeloUtilities::EnumUtils::ToString(inputMode)));
    return *found->second;
}

void GameBoardInputManager::SetInputMode(GameInputMode newInputMode) {
    // Called only for its exception: a mode without a handler, such as NotInitialized after
    // construction, throws here and leaves the current handler in place.
    GetInputHandler(newInputMode);
    _currentInputHandler = _inputHandlerDict.at(newInputMode);
}

void GameBoardInputManager::SetInputHandler(GameInputMode inputMode, HandlerPtr handler) {
    if (!handler)
        throw engine::ArgumentNullException("handler");
    // This comparison must come before the dictionary entry is overwritten, as the old entry shows
    // whether the replaced handler is the active one. If it is, the new handler takes over at
    // once, without another SetInputMode.
    if (_currentInputHandler && _currentInputHandler == _inputHandlerDict[inputMode])
        _currentInputHandler = handler;
    _inputHandlerDict[inputMode] = std::move(handler);
}

void GameBoardInputManager::OnDizTouched(Diz* touchedDiz) {
    // The local copy shares ownership, so a handler that replaces itself through SetInputHandler
    // during the call stays alive until it returns. The other forwarding methods do the same.
    if (HandlerPtr handler = _currentInputHandler)
        handler->OnDizTouched(touchedDiz);
}

void GameBoardInputManager::OnDizExited(Diz* exitedDiz) {
    if (HandlerPtr handler = _currentInputHandler)
        handler->OnDizExited(exitedDiz);
}

void GameBoardInputManager::OnDizDoubleClicked(Diz* doubleClickedDiz) {
    if (HandlerPtr handler = _currentInputHandler)
        handler->OnDizDoubleClicked(doubleClickedDiz);
}

void GameBoardInputManager::Update() {
    if (HandlerPtr handler = _currentInputHandler)
        handler->OnUpdate();
}

void GameBoardInputManager::EndAllSequences() {
    // Goes through every mode, not just the current one, so a sequence begun before a mode change
    // is ended as well.
    for (const auto& [mode, handler] : _inputHandlerDict) {
        if (handler)
            handler->EndSequences();
    }
}
