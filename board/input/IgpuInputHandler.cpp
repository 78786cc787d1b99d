/*
 * Turns a tap on an eligible diz into a running booster sequence. OnDizTouched() filters the tap
 * through AcceptsTarget(), gets the sequence from the subclass through MakeBoosterSequence(), puts
 * ReportUse() at its front and hands it to _sequences. InitializeInputHandler() has to come first:
 * with no board set, AcceptsTarget() refuses the tap.
 */
#include "board/input/IgpuInputHandler.h"

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/IIgpuResponder.h"
#include "board/rules/turn/DizOnBoardHandle.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "flow/game/GameDirector.h"
#include "flow/tutorial/TutorialUIEventGateway.h"

namespace Solvane::GamePlay::InputHandler {

IgpuInputHandler::IgpuInputHandler(IGPUType igpuType, AudioPlayer::SFX_IDs triggerSfx)
    : _igpuType(igpuType), _triggerSfx(triggerSfx) {}

void IgpuInputHandler::InitializeInputHandler(GameBoard* gameBoard,
                                              GameBoardInputManager* gameBoardInputManager) {
    _gameBoard.Reset(gameBoard);
    _gameBoardInputManager.Reset(gameBoardInputManager);
}

bool IgpuInputHandler::AcceptsTarget(const Diz* touchedDiz) const {
    // The cast gives null both for a null diz and for one that is not an IIgpuResponder, so the
    // next test refuses both.
    const auto* responder = dynamic_cast<const IIgpuResponder*>(touchedDiz);
    if (!responder || !responder->CanBeActivatedByIgpu(_igpuType))
        return false;
    GameBoard* board = _gameBoard.Get();
    return board && board->HasTurnPreformer() && board->TurnPreformer().IsGameOn();
}

void IgpuInputHandler::OnDizTouched(Diz* touchedDiz) {
    if (!AcceptsTarget(touchedDiz))
        return;
    // AcceptsTarget() has just found a board, so Get() is not null here.
    auto sequence = MakeBoosterSequence(_gameBoard.Get(), touchedDiz);
    // Appended before the sequence starts, so it runs ahead of the booster's own
    // steps, which the sequence adds when it starts.
    sequence->AddAction([this, target = DizOnBoardHandle(touchedDiz)] { ReportUse(target.Get()); });
    _sequences.Run(sequence);
}

void IgpuInputHandler::ReportUse(Diz* targetDiz) const {
    PlayBoardSfx(_triggerSfx);
    GameBoard* board = _gameBoard.Get();
    // Without a director or a game state just the analytics count is skipped; the sound and the
    // gateway's tutorial event still go out.
    GameDirector* director = board ? board->OnGameDirector() : nullptr;
    if (director && director->HasGameState())
        director->AnalyticsTracker().IncrementIgpuUsed(_igpuType);
    if (GameBoardInputManager* manager = _gameBoardInputManager.Get())
        manager->FireTutorialBoardItemClickedEvent(targetDiz);
    // The tutorial step that waits for the booster's target listens on the gateway.
    TutorialUIEventGateway::FireTutorialBoardItemClickedEvent(targetDiz);
}

}  // namespace Solvane::GamePlay::InputHandler
