/*
 * Resolves the current theme from memory first, then from the preference store, and looks up its
 * record in the themes asset. Memory, the store wrapper and the change event live in one shared
 * state, made on first use. A change goes to memory, then to the store, then to the subscribers.
 */
#include "flow/settings/ThemeController.h"

#include <memory>
#include <optional>

#include "engine/core/Exceptions.h"
#include "flow/settings/ThemesScriptableObject.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/cache/SerializableInt.h"
#include "foundation/text/EnumUtils.h"

namespace {

constexpr int NO_STORED_THEME = -1;

struct ThemeState {
    std::unique_ptr<CachedValue<SerializableInt>> cachedThemeValue;
    std::optional<SolvaneTheme> currentTheme;
    engine::Event<SolvaneTheme> onThemeChanged;
};

ThemeState& State() {
    static ThemeState state;
    return state;
}

CachedValue<SerializableInt>& CachedThemeValue() {
    ThemeState& state = State();
    // Built on demand, so after ForgetCurrentTheme the next access makes a new wrapper instead of
    // reusing the old one.
    if (!state.cachedThemeValue)
        state.cachedThemeValue = std::make_unique<CachedValue<SerializableInt>>(
            ThemeController::CACHED_THEME_VALUE_KEY, false);
    return *state.cachedThemeValue;
}

bool IsDefinedTheme(int number) {
    // A number counts as a theme exactly when the enum's name table has an entry for it.
    return KeloUtilities::EnumUtils::GetName(static_cast<SolvaneTheme>(number)).has_value();
}

void Store(SolvaneTheme theme) {
    CachedThemeValue().SetValue(SerializableInt(static_cast<int>(theme)));
}

}  // namespace

SolvaneTheme ThemeController::CurrentTheme() {
    ThemeState& state = State();
    if (state.currentTheme)
        return *state.currentTheme;
    CachedValue<SerializableInt>& cached = CachedThemeValue();
    // A missing value becomes -1 and, as long as no theme has that number, takes the same fallback
    // as an unknown stored number.
    const int stored = cached.HasSetValue() ? cached.Value().Value() : NO_STORED_THEME;
    if (IsDefinedTheme(stored)) {
        state.currentTheme = static_cast<SolvaneTheme>(stored);
    } else {
        // The fallback is stored but raises no event, so a plain read never notifies subscribers.
        state.currentTheme = SolvaneTheme::World_01;
        Store(SolvaneTheme::World_01);
    }
    return *state.currentTheme;
}

void ThemeController::SetCurrentTheme(SolvaneTheme value) {
    ThemeState& state = State();
    // An empty optional equals no theme, so a first set before any read stores and raises even if
    // the store already holds that theme. After a read, setting the same theme does nothing.
    if (state.currentTheme == value)
        return;
    state.currentTheme = value;
    Store(value);
    // Raised last, because handlers such as ThemedGraphic's ignore the argument and ask
    // CurrentTheme again; they must find the new theme there.
    state.onThemeChanged.Raise(value);
}

ThemeInfo ThemeController::CurrentThemeInfo() {
    return GetInfoForTheme(CurrentTheme());
}

ThemeInfo ThemeController::GetInfoForTheme(SolvaneTheme theme) {
    return GetInfoForTheme(ThemesScriptableObject::Instance(), theme);
}

ThemeInfo ThemeController::GetInfoForTheme(const ThemesScriptableObject& themes,
                                           SolvaneTheme theme) {
    for (const ThemeInfo& info : themes.themes) {
        if (info.theme == theme)
            return info;
    }
    throw engine::InvalidOperationException("No theme info for given theme");
}

engine::Event<SolvaneTheme>& ThemeController::OnThemeChanged() {
    return State().onThemeChanged;
}

void ThemeController::ForgetCurrentTheme() {
    ThemeState& state = State();
    // Both must go: with the theme still held, CurrentTheme would return it without looking at the
    // store.
    state.currentTheme.reset();
    state.cachedThemeValue.reset();
}
