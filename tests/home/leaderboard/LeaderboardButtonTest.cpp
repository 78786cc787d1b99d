/*
 * Drives the whole app offscreen through a tap on the leaderboard button. Store writes preferences
 * straight into the SQLite file, Launch opens the app on that directory, and StepUntil advances it
 * frame by frame until a condition holds. Tap turns a button's rectangle into a touch, and the
 * rows of the popup that appears are compared with the stored board. Store has to come before
 * Launch so that the app finds the values when it opens, and stepping or tapping needs the app
 * that Launch creates.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/leaderboard/LeaderboardController.h"
#include "home/leaderboard/LeaderboardList.h"
#include "home/leaderboard/LeaderboardPopup.h"
#include "home/leaderboard/LeaderboardUI.h"
#include "home/player/PlayerData.h"
#include "services/game/KeloService.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int FINGER = engine::PointerInput::FIRST_TOUCH_ID;

// The app offscreen with a player who has won a level (so it opens on the
// home screen) and a leaderboard kept from an earlier online session; no
// service address is set, so nothing is asked of the network.
class LeaderboardButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's preferences.
        dataDir = std::filesystem::temp_directory_path() /
                  ("solvane-leaderboard-" + std::to_string(::getpid()));
        // A directory left under the same process id would still hold prefs.db, and the plain
        // INSERT in Store would then fail on keys that already exist.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        KeloServices::KeloService::ResetForTesting();
        PlayerData::ResetForTesting();
        LeaderboardController::ResetForTesting();
    }
    void TearDown() override {
        // The app is destroyed before its directory is removed, so it is no longer using the files
        // when they go.
        game.reset();
        PlayerData::ResetForTesting();
        LeaderboardController::ResetForTesting();
        // The overload with an error code reports a failed removal instead of throwing, so
        // leftovers on disk do not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Store(const std::map<std::string, std::string>& texts) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_EQ(sqlite3_open((dataDir / "prefs.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value)",
                     nullptr, nullptr, nullptr);
        for (const auto& [key, value] : texts) {
            sqlite3_stmt* row = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?, 3, ?)", -1, &row, nullptr);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text. The length of -1 means
            // it reads up to the terminating zero byte.
            sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(row, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            // The key is the primary key, so a row that is already there gives an error here
            // instead of SQLITE_DONE. The map rules out duplicates within one call.
            EXPECT_EQ(sqlite3_step(row), SQLITE_DONE);
            sqlite3_finalize(row);
        }
        sqlite3_close(db);
    }

    void Launch() {
        AppOptions options;
        options.offscreen = true;
        options.dataDir = dataDir;
        game = std::make_unique<GameApp>(options);
        ASSERT_TRUE(game->Open());
    }
    void Step() { game->App().Step(FRAME); }
    // The condition is tested before each frame, so one that already holds costs no step, and once
    // more for the result, so it must bear being called repeatedly. The default of 600 frames is
    // ten seconds of game time.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
    void Tap(const engine::GameObject& object) {
        // The cast is unchecked: the object passed in must have a RectTransform as its transform.
        const auto* rect = static_cast<const engine::RectTransform*>(object.GetTransform());
        const auto corners = rect->WorldCorners();
        // The midpoint of two opposite corners is the centre: corners (100, 40) and (300, 120)
        // give (200, 80).
        const engine::Vector2 at{(corners[0].x + corners[2].x) * 0.5f,
                                 (corners[0].y + corners[2].y) * 0.5f};
        engine::PointerInput::Require().QueueDown(FINGER, at);
        // Press and release each get a frame of their own, so the app sees the finger down before
        // it sees it lifted.
        Step();
        engine::PointerInput::Require().QueueUp(FINGER, at);
        Step();
    }
    static engine::GameObject* Find(const std::string& name) {
        // Searches through Button components, so an object of the right name without one is not
        // found.
        for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>())
            if (button->GetGameObject()->Name() == name)
                return button->GetGameObject();
        return nullptr;
    }
    static LeaderboardPopup* ShownPopup() {
        auto* popup = engine::Object::FindObjectOfType<LeaderboardPopup>();
        // A popup that exists but is still animating in counts as not shown, which lets StepUntil
        // wait for the end of the animation.
        return popup && popup->IsAnimatedIn() ? popup : nullptr;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameApp> game;
};

TEST_F(LeaderboardButtonTest, TheHomeScreenButtonOpensTheKeptLeaderboard) {
    // The board is stored unsorted, and player 7 appears in it under a different name than in
    // PlayerInfo, so both the order and the shown name have to be worked out for display.
    Store(
        {{"maxSagaLevelCompleted", R"({"_value":1})"},
         {"maxSagaLevelAnimatedTo", R"({"_value":1})"},
         {"PlayerInfo", R"({"id":7,"name":"Sunny Swapper","avatar":"fake avatar","token":"t"})"},
         {"CachedLeaderboard",
          R"({"_id":12,"_hasLocalPlayerScore":false,"_players":[{"id":3,"name":"Tile Tamer","score":410},)"
          R"({"id":7,"name":"old name","score":380},{"id":4,"name":"An overly long rival name","score":520},)"
          R"({"id":5,"name":"Blue Bolt","score":120}]})"}});
    Launch();
    engine::GameObject* button = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (button = Find("LeaderboardButton")) != nullptr; }));
    // The condition never holds, so this is a plain wait of 120 frames, or two seconds; the false
    // result is ignored.
    StepUntil([] { return false; }, 120);  // the loading screen hides
    Tap(*button);
    ASSERT_TRUE(StepUntil([] { return ShownPopup() != nullptr; }));
    LeaderboardList* list = ShownPopup()->GetComponent<LeaderboardUI>()->EntryList();
    ASSERT_NE(list, nullptr);
    // A picture is saved only when the variable is set, to the path it holds.
    if (const char* shot = std::getenv("SOLVANE_LEADERBOARD_SHOT"))
        game->Platform().GetRenderer().SaveScreenshot(shot);
    const auto rows = list->Rows();
    ASSERT_EQ(rows.size(), 4u);
    // Scores sort as 520, 410, 380, 120, which puts id 4 on top and player 7, with 380, third. The
    // own row takes its name from PlayerInfo, not from the stored entry.
    EXPECT_EQ(rows[0]->Entry().id, 4);
    ASSERT_NE(list->UserEntry(), nullptr);
    EXPECT_EQ(list->UserEntry()->NameAndRankText()->GetText(), "3. Sunny Swapper");

    // A second tap while it shows queues nothing more.
    Tap(*button);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LeaderboardPopup>().size(), 1u);
}

}  // namespace
