#pragma once

#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"

class BoardItemVisual;

// A visual scales to nothing (back-in ease); its removal queue recycles it
// afterwards.
class BoardItemVisualShrinkCommand : public KeloDesignPatterns::Command::SerialCommand {
public:
    explicit BoardItemVisualShrinkCommand(BoardItemVisual* boardItemVisual);

protected:
    void WillExecute() override;

private:
    engine::Ref<BoardItemVisual> _boardItemVisual;
};
