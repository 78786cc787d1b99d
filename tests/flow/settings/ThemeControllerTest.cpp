/*
 * Follows a theme from the preferences to the screen: how the stored value is read, held and
 * raised, how a theme's colours are found, which theme assets are refused, and how graphics take
 * on a change. The controller keeps the current theme in memory across calls, so the fixture makes
 * it forget before and after each test and gives it a separate preference store. A handler added
 * in SetUp records each raised theme, which lets the tests tell a real change from a repeat or a
 * mere read.
 */
#include "flow/settings/ThemeController.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/LevelFormatException.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/ui/Image.h"
#include "flow/settings/ThemedGraphic.h"
#include "flow/settings/ThemesScriptableObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using ColourType = ThemeInfo::ThemeColourType;

// Written out instead of taken from the controller, so the tests also pin the key under which a
// player's theme is stored.
constexpr const char* KEY = "CachedThemeValue";

// Passes only if the action throws E, or a type derived from it, with the given text somewhere in
// its message. Another exception type is not caught here; it leaves the test body, and gtest
// reports it as a failure.
template <typename E>
void ExpectThrows(const std::function<void()>& action, const std::string& inMessage) {
    try {
        action();
        ADD_FAILURE() << "nothing thrown; expected " << inMessage;
    } catch (const E& error) {
        EXPECT_NE(std::string(error.what()).find(inMessage), std::string::npos) << error.what();
    }
}

class ThemeControllerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The store comes first and the held theme is dropped next, so that a test's first read
        // goes to its own store and not to a theme left in memory.
        prefs = std::make_unique<engine::ScopedPrefsStore>();
        ThemeController::ForgetCurrentTheme();
        // Stays subscribed for the whole test, so it counts as one handler wherever a test checks
        // HandlerCount.
        changedHandle = ThemeController::OnThemeChanged().Add(
            [this](SolvaneTheme theme) { changes.push_back(theme); });
    }
    void TearDown() override {
        ThemeController::OnThemeChanged().Remove(changedHandle);
        ThemeController::ForgetCurrentTheme();
        prefs.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<engine::ScopedPrefsStore> prefs;
    engine::EventHandle changedHandle = 0;
    std::vector<SolvaneTheme> changes;
};

TEST_F(ThemeControllerTest, AStoredThemeIsReadOnceAndAnythingElseBecomesTheFirstWorld) {
    struct Case {
        const char* name;
        const char* stored;  // null: nothing stored
        SolvaneTheme expected;
        // The text in the store after the first read. A fallback is written back, so a stored 7
        // turns into 1.
        const char* storedAfter;
    };
    const Case cases[] = {
        {"nothing stored", nullptr, SolvaneTheme::World_01, R"({"_value":1})"},
        {"a stored theme", R"({"_value":2})", SolvaneTheme::World_02, R"({"_value":2})"},
        {"0 is no theme", R"({"_value":0})", SolvaneTheme::World_01, R"({"_value":1})"},
        {"7 is no theme", R"({"_value":7})", SolvaneTheme::World_01, R"({"_value":1})"},
        {"an unreadable text", "not json", SolvaneTheme::World_01, R"({"_value":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls are needed: the pass before left World_03 in the store and its own theme in
        // memory.
        engine::PlayerPrefs::DeleteAll();
        ThemeController::ForgetCurrentTheme();
        if (c.stored)
            engine::PlayerPrefs::SetString(KEY, c.stored);
        EXPECT_EQ(ThemeController::CurrentTheme(), c.expected);
        EXPECT_EQ(engine::PlayerPrefs::GetString(KEY), c.storedAfter);
        // Held in memory from then on.
        engine::PlayerPrefs::SetString(KEY, R"({"_value":3})");
        EXPECT_EQ(ThemeController::CurrentTheme(), c.expected);
    }
    // Neither reading nor falling back counts as a change, so no event was raised.
    EXPECT_TRUE(changes.empty());
}

TEST_F(ThemeControllerTest, OnlyAChangeOfTheHeldThemeIsStoredAndRaised) {
    engine::PlayerPrefs::SetString(KEY, R"({"_value":2})");
    // Before the first read nothing is held: the first write stores and raises,
    // even of the stored theme.
    ThemeController::SetCurrentTheme(SolvaneTheme::World_02);
    EXPECT_EQ(changes, std::vector<SolvaneTheme>{SolvaneTheme::World_02});

    // World_02 is now the held theme, so setting it again raises nothing and the list stays at one
    // entry.
    ThemeController::SetCurrentTheme(SolvaneTheme::World_02);
    EXPECT_EQ(changes.size(), 1u);
    ThemeController::SetCurrentTheme(SolvaneTheme::World_03);
    EXPECT_EQ(changes, (std::vector<SolvaneTheme>{SolvaneTheme::World_02, SolvaneTheme::World_03}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(KEY), R"({"_value":3})");
    EXPECT_EQ(ThemeController::CurrentThemeInfo().theme, SolvaneTheme::World_03);
}

TEST_F(ThemeControllerTest, TheShippedThemesAreThreeDistinctPalettes) {
    std::set<std::string> palettes;
    std::set<std::string> backgrounds;
    for (SolvaneTheme theme :
         {SolvaneTheme::World_01, SolvaneTheme::World_02, SolvaneTheme::World_03}) {
        // This overload looks in the shipped themes; the one used in the next test is handed the
        // asset to search.
        const ThemeInfo info = ThemeController::GetInfoForTheme(theme);
        SCOPED_TRACE(static_cast<int>(theme));
        EXPECT_EQ(info.theme, theme);
        backgrounds.insert(info.gameBackgroundPrefabPath);
        std::string palette;
        std::set<std::string> ownColours;
        for (ColourType type : {ColourType::BoardBackground, ColourType::BoardStroke,
                                ColourType::MoveText, ColourType::UIBackground}) {
            // Eight digits with the alpha, as in A0B0C080. Joined in a fixed order the four make a
            // 32-digit key, so two themes count as the same palette only if all four colours
            // agree.
            const std::string hex = info.GetColourValue(type).ToHexRGBA();
            ownColours.insert(hex);
            palette += hex;
        }
        // The board's stroke must stand out from the board, the moves from the UI.
        EXPECT_EQ(ownColours.size(), 4u);
        palettes.insert(palette);
    }
    EXPECT_EQ(palettes.size(), 3u);
    EXPECT_EQ(backgrounds.size(), 3u);
}

TEST_F(ThemeControllerTest, ColoursAreLookedUpByTypeAndUnknownsAreRefused) {
    // Four different colours, so a lookup that mixed up two types would return a wrong value and
    // fail.
    ThemeInfo info;
    info.boardBackgroundColour = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    info.boardStrokeColour = engine::Color(0.4f, 0.5f, 0.6f, 1.0f);
    info.moveTextColour = engine::Color(0.7f, 0.8f, 0.9f, 1.0f);
    info.uiBackgroundColour = engine::Color(0.2f, 0.1f, 0.0f, 0.5f);
    EXPECT_EQ(info.GetColourValue(ColourType::BoardBackground), info.boardBackgroundColour);
    EXPECT_EQ(info.GetColourValue(ColourType::BoardStroke), info.boardStrokeColour);
    EXPECT_EQ(info.GetColourValue(ColourType::MoveText), info.moveTextColour);
    EXPECT_EQ(info.GetColourValue(ColourType::UIBackground), info.uiBackgroundColour);
    // A value outside the four types throws instead of giving some default colour.
    ExpectThrows<engine::ArgumentException>(
        [&] { info.GetColourValue(static_cast<ColourType>(4)); }, "Unknown theme colour");

    // An asset holding a single theme, written as a number. The last colour has eight digits,
    // whose final pair, 80, is the alpha and must survive the reading.
    const ThemesScriptableObject onlyTheSecond =
        ThemesScriptableObject::FromJson(nlohmann::ordered_json::parse(R"({"themes": [{"theme": 2,
            "gameBackgroundPrefabPath": "Prefabs/Gameplay/Backgrounds/World_02",
            "boardBackgroundColour": "#102030", "boardStrokeColour": "#405060",
            "moveTextColour": "#708090", "uiBackgroundColour": "#A0B0C080"}]})"));
    EXPECT_EQ(ThemeController::GetInfoForTheme(onlyTheSecond, SolvaneTheme::World_02)
                  .uiBackgroundColour.ToHexRGBA(),
              "A0B0C080");
    // A theme absent from the asset throws. There is no falling back to another one, unlike with
    // an unusable stored theme.
    ExpectThrows<engine::InvalidOperationException>(
        [&] { ThemeController::GetInfoForTheme(onlyTheSecond, SolvaneTheme::World_01); },
        "No theme info for given theme");
}

TEST_F(ThemeControllerTest, ABrokenThemesAssetIsRefusedNamingTheField) {
    // The part the cases share: the fields of a theme except the theme itself and
    // uiBackgroundColour. Each case completes it in its own way, so its asset has exactly one
    // thing wrong.
    const std::string good = R"("gameBackgroundPrefabPath": "P", "boardBackgroundColour": "#101010",
        "boardStrokeColour": "#202020", "moveTextColour": "#303030")";
    struct Case {
        const char* name;
        std::string json;
        // Text the message has to contain. Indexes count from zero, so a fault in the second entry
        // is reported under themes[1].
        const char* field;
    };
    // A theme may be given by number or by name, so 1 and World_01 in the duplicate case are the
    // same theme. The misspelt case has every needed field and is refused for the extra name
    // alone.
    const Case cases[] = {
        {"a colour that is no colour",
         R"({"themes": [{"theme": "World_01", )" + good + R"(, "uiBackgroundColour": "blue"}]})",
         "themes[0].uiBackgroundColour"},
        {"a colour missing", R"({"themes": [{"theme": "World_01", )" + good + "}]}",
         "uiBackgroundColour"},
        {"a theme listed twice",
         R"({"themes": [{"theme": 1, )" + good + R"(, "uiBackgroundColour": "#404040"},
                        {"theme": "World_01", )" +
             good + R"(, "uiBackgroundColour": "#404040"}]})",
         "themes[1].theme"},
        {"a theme that does not exist",
         R"({"themes": [{"theme": "World_09", )" + good + R"(, "uiBackgroundColour": "#404040"}]})",
         "themes[0].theme"},
        {"a misspelt field",
         R"({"themes": [{"theme": 1, )" + good +
             R"(, "uiBackgroundColour": "#404040", "moveTextColor": "#000000"}]})",
         "moveTextColor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each text is valid JSON, so parse succeeds and the exception comes from FromJson.
        ExpectThrows<LevelFormatException>(
            [&] { ThemesScriptableObject::FromJson(nlohmann::ordered_json::parse(c.json)); },
            c.field);
    }
}

TEST_F(ThemeControllerTest, ThemedGraphicsFollowTheThemeOnlyWhileEnabledAndListening) {
    ThemeController::SetCurrentTheme(SolvaneTheme::World_01);
    auto colourOf = [](SolvaneTheme theme) {
        return ThemeController::GetInfoForTheme(theme).GetColourValue(ColourType::UIBackground);
    };
    // The object is inactive while it is put together, so the flag and the colour type are set
    // before the graphic is first enabled. Enabling is the moment it takes its colour and, if it
    // listens, begins to follow changes.
    auto makeGraphic = [](const char* name, bool listens) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* image = object->AddComponent<engine::Image>();
        auto* themed = object->AddComponent<ThemedGraphic>();
        themed->SetListensToThemeChanges(listens);
        themed->SetColorType(ColourType::UIBackground);
        object->SetActive(true);
        return image;
    };
    engine::Image* listening = makeGraphic("listening", true);
    engine::Image* still = makeGraphic("still", false);
    engine::Image* sleeping = makeGraphic("sleeping", true);
    for (engine::Image* image : {listening, still, sleeping})
        EXPECT_EQ(image->GetColor(), colourOf(SolvaneTheme::World_01)) << image->Name();

    // Disabled before the change, so it misses the event and keeps the World_01 colour, like the
    // one that does not listen.
    sleeping->GetGameObject()->SetActive(false);
    ThemeController::SetCurrentTheme(SolvaneTheme::World_02);
    EXPECT_EQ(listening->GetColor(), colourOf(SolvaneTheme::World_02));
    EXPECT_EQ(still->GetColor(), colourOf(SolvaneTheme::World_01));
    EXPECT_EQ(sleeping->GetColor(), colourOf(SolvaneTheme::World_01));

    // Enabling again takes the current theme's colour, listening or not.
    sleeping->GetGameObject()->SetActive(true);
    // This graphic gets no event, so switching it off and on is what brings it up to date.
    still->GetGameObject()->SetActive(false);
    still->GetGameObject()->SetActive(true);
    EXPECT_EQ(sleeping->GetColor(), colourOf(SolvaneTheme::World_02));
    EXPECT_EQ(still->GetColor(), colourOf(SolvaneTheme::World_02));

    // A destroyed graphic no longer listens (the test's own handler is the third).
    EXPECT_EQ(ThemeController::OnThemeChanged().HandlerCount(), 3u);
    // The three handlers are those of listening, sleeping and the fixture; still never subscribed.
    // DestroyImmediate takes effect at once, so the count can be checked without a step in
    // between.
    engine::Object::DestroyImmediate(listening->GetGameObject());
    EXPECT_EQ(ThemeController::OnThemeChanged().HandlerCount(), 2u);
    // Being enabled again has subscribed the sleeping graphic anew, so it follows this change as
    // it happens.
    ThemeController::SetCurrentTheme(SolvaneTheme::World_03);
    EXPECT_EQ(sleeping->GetColor(), colourOf(SolvaneTheme::World_03));
}

}  // namespace
