/*
 * Paints a graphic from the current theme on enabling, on a type change and, if it listens, on a
 * theme change. The event handle records whether a subscription exists: 0 means none.
 */
#include "flow/settings/ThemedGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "flow/settings/ThemeController.h"

void ThemedGraphic::SetColorType(ThemeInfo::ThemeColourType type) {
    _colorType = type;
    ApplyThemeColor();
}

engine::Color ThemedGraphic::ThemeColor() const {
    return ThemeController::CurrentThemeInfo().GetColourValue(_colorType);
}

void ThemedGraphic::ApplyThemeColor() {
    if (engine::Graphic* graphic = ThisGraphic())
        graphic->SetColor(ThemeColor());
}

void ThemedGraphic::OnThemeChanged(SolvaneTheme) {
    ApplyThemeColor();
}

void ThemedGraphic::OnEnable() {
    ApplyThemeColor();
    // A handle already held is kept, so one theme change does not paint twice.
    if (!_listensToThemeChanges || _themeChangedHandle != 0)
        return;
    // The handler captures a reference to check, not a bare this, so a call that finds the
    // component gone does nothing.
    const engine::Ref<ThemedGraphic> self(this);
    _themeChangedHandle = ThemeController::OnThemeChanged().Add([self](SolvaneTheme theme) {
        if (ThemedGraphic* live = self.Get())
            live->OnThemeChanged(theme);
    });
}

void ThemedGraphic::OnDisable() {
    StopListening();
}

void ThemedGraphic::OnDestroy() {
    StopListening();
}

void ThemedGraphic::StopListening() {
    // Disabling and destroying both come here; the second call finds 0 and returns.
    if (_themeChangedHandle == 0)
        return;
    ThemeController::OnThemeChanged().Remove(_themeChangedHandle);
    _themeChangedHandle = 0;
}

engine::Graphic* ThemedGraphic::ThisGraphic() {
    // A failed lookup is not remembered, so a graphic added later is found at the next painting.
    if (!_thisGraphic_)
        _thisGraphic_ = GetComponent<engine::Graphic>();
    return _thisGraphic_.Get();
}
