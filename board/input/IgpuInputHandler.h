#pragma once

#include "board/rules/turn/RunningCommands.h"

#include <memory>

#include "board/input/IGameBoardInputHandler.h"
#include "board/rules/turn/BoardSfx.h"
#include "commands/core/CompositeCommand.h"
#include "engine/core/Ref.h"
#include "home/IGPUType.h"

namespace Solvane::GamePlay::InputHandler {

// The touches while a booster is armed: a tap on a diz that accepts the booster,
// while the game is on, starts the booster's sequence on it. The sequence's
// first step plays the booster's trigger sound, counts the use for the level's
// analytics and tells the tutorial which item was chosen. Exits, double taps
// and frames do nothing.
class IgpuInputHandler : public IGameBoardInputHandler {
public:
    void InitializeInputHandler(GameBoard* gameBoard,
                                GameBoardInputManager* gameBoardInputManager) override;
    void OnUpdate() override {}
    void OnDizExited(Diz*) override {}
    void OnDizTouched(Diz* touchedDiz) override;
    void OnDizDoubleClicked(Diz*) override {}
    void EndSequences() override { _sequences.CancelAll(); }

    IGPUType BoosterType() const { return _igpuType; }

protected:
    IgpuInputHandler(IGPUType igpuType, BoardSfx triggerSfx);

    // The booster's own sequence for the diz, not yet started.
    virtual std::shared_ptr<KeloDesignPatterns::Command::CompositeCommand> MakeBoosterSequence(
        GameBoard* gameBoard, Diz* targetDiz) const = 0;

private:
    bool AcceptsTarget(const Diz* touchedDiz) const;
    void ReportUse(Diz* targetDiz) const;

    IGPUType _igpuType;
    BoardSfx _triggerSfx;
    engine::Ref<GameBoard> _gameBoard;
    engine::Ref<GameBoardInputManager> _gameBoardInputManager;
    // The booster sequences run on this handler's steps: they end with it.
    RunningCommands _sequences;
};

}  // namespace Solvane::GamePlay::InputHandler
