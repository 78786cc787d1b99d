#include "home/tasks/TaskCardCheckBox.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void TaskCardCheckBox::SetParts(engine::Text* numText, engine::GameObject* tick) {
    _numText = numText;
    _tick = tick;
}

void TaskCardCheckBox::SetNum(int num) {
    if (engine::Text* text = _numText.Get())
        text->SetText(std::to_string(num));
}

void TaskCardCheckBox::SetChecked(bool checked) {
    _checked = checked;
    if (engine::GameObject* tick = _tick.Get())
        tick->SetActive(checked);
    // The tick covers the number; the number stays for the large face.
}
