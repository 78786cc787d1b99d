#pragma once

#include "board/level/SolvaneTheme.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "flow/settings/ThemeInfo.h"

namespace engine {
class Graphic;
}

// Paints the UI graphic on its own object with one colour of the current theme.
// It takes the colour each time it is enabled; one that listens also repaints
// while enabled whenever the theme changes (a disabled one catches up on its
// next enabling).
class ThemedGraphic : public engine::Behaviour {
public:
    ThemeInfo::ThemeColourType ColorType() const { return _colorType; }
    // Stores the type and paints at once.
    void SetColorType(ThemeInfo::ThemeColourType type);

    // Set in the template, before the component is first enabled.
    bool ListensToThemeChanges() const { return _listensToThemeChanges; }
    void SetListensToThemeChanges(bool listens) { _listensToThemeChanges = listens; }

    // The current theme's colour of this graphic's type.
    engine::Color ThemeColor() const;
    // Paints the graphic; nothing without one.
    void ApplyThemeColor();
    // The theme's change handler; the colour comes from the current theme.
    void OnThemeChanged(SolvaneTheme newTheme);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Graphic* ThisGraphic();
    void StopListening();

    ThemeInfo::ThemeColourType _colorType = ThemeInfo::ThemeColourType::BoardBackground;
    engine::Ref<engine::Graphic> _thisGraphic_;
    bool _listensToThemeChanges = false;
    engine::EventHandle _themeChangedHandle = 0;
};
