#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A click while it takes input starts editing (it
// becomes the event system's selected object); typed text arrives through
// AppendText and Backspace (SdlTextInput feeds them from the keyboard);
// Submit (Return), a press anywhere outside the field, or disabling it ends
// editing and raises OnEndEdit with the text. The text label shows the text;
// the placeholder shows while the text is empty. A character limit of 0 means
// none; it counts code points, and pasted or set text is cut to it.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& GetText() const { return _text; }
    // Raises OnValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input for the field being edited.
    void AppendText(std::string_view utf8);
    void Backspace();
    void Submit();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }
    Event<const std::string&>& OnSubmit() { return _onSubmit; }

    // The field being edited, if any.
    static InputField* Focused();

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(std::string text, bool notify);
    void ShowText();
    bool PressedElsewhere();

    std::string _text;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
    bool _focused = false;
    bool _wasPressed = false;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
    Event<const std::string&> _onSubmit;
};

}  // namespace engine
