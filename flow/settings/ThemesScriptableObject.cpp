/*
 * Builds the list of themes from JSON, keeping the order of the file. FromJson checks the outer
 * object and walks the array, ReadTheme turns each entry into a record, and ReadColour parses its
 * colour texts. Problems are reported through the reader of the field concerned.
 */
#include "flow/settings/ThemesScriptableObject.h"

#include <algorithm>
#include <string>

#include "board/level/ContentReader.h"
#include "engine/math/Color.h"

namespace {

engine::Color ReadColour(const ContentReader& theme, std::string_view key) {
    const ContentReader field = theme.Child(key);
    const std::string text = field.AsString();
    const std::optional<engine::Color> colour = engine::Color::FromHex(text);
    // Fail must not return, since the next line reads the colour without a further check. A text
    // such as "#FF8000" has the six-digit form the message describes.
    if (!colour)
        field.Fail("'" + text + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *colour;
}

ThemeInfo ReadTheme(const ContentReader& theme) {
    theme.ExpectObject();
    // A new theme field needs its key in this list as well as a read below.
    theme.ExpectOnlyKeys({"theme", "gameBackgroundPrefabPath", "boardBackgroundColour",
                          "boardStrokeColour", "moveTextColour", "uiBackgroundColour"});
    ThemeInfo info;
    info.theme = theme.Child("theme").AsEnum<SolvaneTheme>();
    info.gameBackgroundPrefabPath = theme.Child("gameBackgroundPrefabPath").AsString();
    info.boardBackgroundColour = ReadColour(theme, "boardBackgroundColour");
    info.boardStrokeColour = ReadColour(theme, "boardStrokeColour");
    info.moveTextColour = ReadColour(theme, "moveTextColour");
    info.uiBackgroundColour = ReadColour(theme, "uiBackgroundColour");
    return info;
}

}  // namespace

ThemesScriptableObject ThemesScriptableObject::FromJson(const nlohmann::ordered_json& json) {
    const ContentReader asset(json, ResourcePath());
    asset.ExpectObject();
    asset.ExpectOnlyKeys({"themes"});
    const ContentReader list = asset.Child("themes");
    ThemesScriptableObject result;
    const std::size_t count = list.ExpectArray();
    for (std::size_t index = 0; index < count; ++index) {
        const ContentReader entry = list.Element(index);
        ThemeInfo info = ReadTheme(entry);
        // Each theme is compared with those accepted before it, so of two entries for World_01 the
        // second is the one reported. This keeps the first-match search in ThemeController
        // unambiguous for lists built here.
        const bool repeated =
            std::any_of(result.themes.begin(), result.themes.end(),
                        [&](const ThemeInfo& earlier) { return earlier.theme == info.theme; });
        if (repeated)
            entry.Child("theme").Fail("the theme is listed twice");
        // The record is moved only after the comparison has used its theme.
        result.themes.push_back(std::move(info));
    }
    return result;
}
