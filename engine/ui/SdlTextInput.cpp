/*
 * Turns SDL events into edits on whichever InputField has focus at that moment, keeping no state
 * between events. Characters come from SDL_TEXTINPUT alone; key presses serve just the editing
 * keys, so a letter is not entered twice.
 */
#include "engine/ui/SdlTextInput.h"

#include <SDL.h>

#include "engine/ui/InputField.h"

namespace engine {

void SdlTextInput::HandleSdlEvent(const SDL_Event& event) {
    InputField* field = InputField::Focused();
    if (!field)
        return;
    if (event.type == SDL_TEXTINPUT) {
        field->AppendText(event.text.text);
        return;
    }
    if (event.type != SDL_KEYDOWN)
        return;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            field->Backspace();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            field->Submit();
            break;
        case SDLK_ESCAPE:
            field->DeactivateInputField();
            break;
        default:
            break;
    }
}

}  // namespace engine
