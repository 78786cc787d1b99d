#pragma once

#include "engine/platform/IPlatformInputSink.h"

namespace engine {

// Feeds the keyboard to the text field being edited: typed text (SDL's text
// input events), Backspace, Return to submit and Escape to stop editing.
// Events arrive while no field is being edited are ignored.
class SdlTextInput final : public IPlatformInputSink {
public:
    void HandleSdlEvent(const SDL_Event& event) override;
};

}  // namespace engine
