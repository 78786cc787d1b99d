#pragma once

#include <memory>

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/Ref.h"

class BoardItemVisual;

namespace engine {
class Tween;
}  // namespace engine

// A visual scales to nothing (back-in ease); its removal queue recycles it
// afterwards. It plays one local-scale tween of its own, as a serial around a
// scale tween command would, frame for frame, without a child list: a turn
// shrinks nearly every item a power-up takes. It completes when the tween ends,
// however the tween ended (a tween dropped from outside ends it on the next
// frame); with no visual, or nothing to tween with, it completes at once.
class BoardItemVisualShrinkCommand : public KeloDesignPatterns::Command::Command {
public:
    explicit BoardItemVisualShrinkCommand(BoardItemVisual* boardItemVisual);
    ~BoardItemVisualShrinkCommand() override;

    void Execute() override;
    void Cancel() override;

private:
    void StopTween();
    void Finish();

    engine::Ref<BoardItemVisual> _boardItemVisual;
    std::weak_ptr<engine::Tween> _tween;
    KeloDesignPatterns::Command::CommandDriver _driver;
};
