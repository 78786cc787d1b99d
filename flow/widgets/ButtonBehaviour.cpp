#include "flow/widgets/ButtonBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/logging/KeloLog.h"

engine::Button* ButtonBehaviour::ButtonInstance() {
    if (!_button_)
        _button_ = GetComponent<engine::Button>();
    if (!_button_ && !std::exchange(_reportedMissing, true))
        KeloLog::Error("UI", Name() + " has no Button to listen to");
    return _button_.Get();
}

void ButtonBehaviour::Awake() {
    engine::Button* button = ButtonInstance();
    if (!button)
        return;
    // The behaviour removes this listener before it goes, so `this` is live
    // whenever the button raises it.
    _clickHandle = button->OnClick().Add([this] { OnButtonClicked(); });
    _listened = button;
}

void ButtonBehaviour::OnDestroy() {
    if (engine::Button* button = _listened.Get())
        button->OnClick().Remove(_clickHandle);
    _listened.Reset();
}
