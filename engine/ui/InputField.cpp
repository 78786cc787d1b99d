/*
 * Keeps the text of a one-line entry field and decides when editing starts and ends. Text changes
 * go through Apply, which cuts to the limit, updates the labels and then notifies. One static
 * reference shared by all fields names the one being edited; ActivateInputField and
 * DeactivateInputField keep it in step with each field's own flag and the event system's
 * selection. Update ends editing after a press elsewhere or when the field stops being
 * interactable.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Ref<InputField>& FocusedField() {
    static Ref<InputField> focused;
    return focused;
}

bool IsContinuation(char c) {
    // UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `limit` code points of `text` (all of it for a limit of 0).
std::string Limit(std::string text, int limit) {
    if (limit <= 0)
        return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i]))
            continue;
        // Cuts only where a new code point starts, so none is split: "aéb" with a limit of 2 keeps
        // three bytes, "aé".
        if (count == limit) {
            text.resize(i);
            break;
        }
        ++count;
    }
    return text;
}

}  // namespace

InputField* InputField::Focused() {
    InputField* field = FocusedField().Get();
    return field && field->_focused ? field : nullptr;
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    text = Limit(std::move(text), _characterLimit);
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (text == _text)
        return;
    _text = std::move(text);
    ShowText();
    if (notify)
        _onValueChanged.Raise(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(limit, 0);
    // Runs the current text through the new limit; listeners hear of it only if something was cut
    // off.
    Apply(_text, true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent.Reset(text);
    ShowText();
}

void InputField::SetPlaceholder(Text* placeholder) {
    _placeholder.Reset(placeholder);
    ShowText();
}

void InputField::ShowText() {
    if (Text* label = _textComponent.Get())
        label->SetText(_text);
    if (Text* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable())
        return;
    // The other field ends first, so its OnEndEdit is raised before this one counts as focused.
    if (InputField* other = Focused(); other && other != this)
        other->DeactivateInputField();
    _focused = true;
    FocusedField().Reset(this);
    if (EventSystem* system = EventSystem::Instance())
        system->SetSelectedGameObject(GetGameObject());
    // The press that focused the field is not one "elsewhere".
    _wasPressed = PointerInput::IsPrimaryDown();
}

void InputField::DeactivateInputField() {
    if (!_focused)
        return;
    // Cleared before anything is called, so a nested call from a listener returns at once and
    // OnEndEdit is raised once per edit.
    _focused = false;
    if (FocusedField().Raw() == this)
        FocusedField().Reset();
    if (EventSystem* system = EventSystem::Instance();
        system && system->CurrentSelectedGameObject() == GetGameObject())
        system->SetSelectedGameObject(nullptr);
    // A copy, so a listener that changes the field does not alter the text passed to the others.
    const std::string text = _text;
    _onEndEdit.Raise(text);
}

void InputField::AppendText(std::string_view utf8) {
    if (!_focused)
        return;
    std::string added;
    for (char c : utf8) {
        // One line: line breaks and other control characters are not text.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            added.push_back(c);
    }
    if (!added.empty())
        Apply(_text + added, true);
}

void InputField::Backspace() {
    if (!_focused || _text.empty())
        return;
    std::string text = _text;
    std::size_t end = text.size();
    // Steps back over continuation bytes to the lead byte, which the resize drops too: "aé" goes
    // from three bytes to one, "a".
    while (end > 0 && IsContinuation(text[end - 1]))
        --end;
    text.resize(end > 0 ? end - 1 : 0);
    Apply(std::move(text), true);
}

void InputField::Submit() {
    if (!_focused)
        return;
    const std::string text = _text;
    // OnSubmit comes before OnEndEdit. If a listener already ended the edit, the call below does
    // nothing.
    _onSubmit.Raise(text);
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable())
        ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

bool InputField::PressedElsewhere() {
    const PointerInput* input = PointerInput::Instance();
    if (!input)
        return false;
    const bool pressed = input->PrimaryDown();
    // Only the frame where the press begins counts. Update calls this just while focused, so
    // ActivateInputField has to set the starting state.
    const bool began = pressed && !_wasPressed;
    _wasPressed = pressed;
    if (!began)
        return false;
    for (int id : {PointerInput::MOUSE_LEFT_ID, PointerInput::FIRST_TOUCH_ID}) {
        const PointerEventData* data = input->FindPointer(id);
        if (!data || !data->pressed)
            continue;
        const GameObject* hit = data->rawPointerPress.Get();
        // Climbs the parents, so a press on a child such as the label counts as inside. A press
        // that hit no object counts as elsewhere.
        for (const GameObject* object = hit; object; object = object->Parent()) {
            if (object == GetGameObject())
                return false;
        }
        return true;
    }
    return false;
}

void InputField::Update() {
    Selectable::Update();
    if (_focused && (PressedElsewhere() || !IsInteractable()))
        DeactivateInputField();
}

}  // namespace engine
