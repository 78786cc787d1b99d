#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "home/ProgressionController.h"
#include "tests/flow/game/CatalogueSupport.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"

using engine::PlayerPrefs;
using P = ProgressionController;

namespace {

// What the progression holds, in one comparable record.
struct Values {
    int maxCompleted, maxWorldCompleted, currentWorld, wins, losses, score;
    bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* out) {
    *out << "{max " << v.maxCompleted << ", world " << v.maxWorldCompleted << ", current "
         << v.currentWorld << ", wins " << v.wins << ", losses " << v.losses << ", score "
         << v.score << "}";
}

// Worlds of 20, 10 and 5 levels (35 in all), over a preference file that the test can
// close and open again, as a restart of the game does.
class ProgressionControllerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reports = RecordingErrorReporter::Install();
        catalogue = solvane::testing::MakeCatalogue({20, 10, 5});
        OpenStore();
        warningsHandle = engine::Log::MessageReceived().Add(
            [this](engine::LogLevel level, std::string_view text, const std::exception*) {
                if (level == engine::LogLevel::Warning)
                    warnings.emplace_back(text);
            });
    }
    void TearDown() override {
        engine::Log::MessageReceived().Remove(warningsHandle);
        progression.reset();
        prefs.reset();
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    // A new store on the same file and a new controller over it: nothing is kept in memory.
    void OpenStore() {
        progression.reset();
        prefs.reset();
        auto opened = engine::SqlitePrefsStore::Open(dataDir / "prefs.db");
        ASSERT_EQ(opened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << opened.error;
        prefs = std::make_unique<engine::ScopedPrefsStore>(
            std::shared_ptr<engine::IPrefsStore>(std::move(opened.store)));
        progression = std::make_unique<ProgressionController>(*catalogue);
    }

    Values Read() const {
        return {progression->MaxSagaLevelCompleted(), progression->MaxWorldCompleted(),
                progression->CurrentWorld(),          progression->TotalWins(),
                progression->TotalLosses(),           progression->Score()};
    }
    void Write(const Values& v) const {
        progression->SetMaxSagaLevelCompleted(v.maxCompleted);
        progression->SetMaxWorldCompleted(v.maxWorldCompleted);
        progression->SetCurrentWorld(v.currentWorld);
        progression->SetTotalWins(v.wins);
        progression->SetTotalLosses(v.losses);
        progression->SetScore(v.score);
    }

    std::unique_ptr<LevelController> catalogue;
    std::unique_ptr<engine::ScopedPrefsStore> prefs;
    std::unique_ptr<ProgressionController> progression;
    std::shared_ptr<RecordingErrorReporter> reports;
    std::vector<std::string> warnings;
    engine::EventHandle warningsHandle = 0;
};

TEST_F(ProgressionControllerTest, AFreshInstallStartsAtLevelOneOfWorldOne) {
    EXPECT_FALSE(PlayerPrefs::HasKey(P::CURRENT_WORLD_KEY));
    EXPECT_EQ(Read(), (Values{0, 0, 1, 0, 0, 0}));
    // The first read of the current world stores it.
    EXPECT_EQ(PlayerPrefs::GetString(P::CURRENT_WORLD_KEY), R"({"_value":1})");
    EXPECT_FALSE(PlayerPrefs::HasKey(P::MAX_SAGA_LEVEL_COMPLETED_KEY));
    EXPECT_FALSE(progression->IsInBetweenWorlds());
    EXPECT_FALSE(progression->IsAtEndOfContent());
    EXPECT_EQ(progression->NextLevel(), std::optional<int>(1));
    EXPECT_EQ(progression->MaxSagaLevelAnimatedTo(), 0);
}

// Each result of a started game, from a given progress, and what the home screen reads
// after it.
TEST_F(ProgressionControllerTest, AResultAdvancesOnlyAWinOfANewSagaLevel) {
    struct Case {
        const char* name;
        Values before;
        int level, world;
        bool didWin;
        Values after;
        bool inBetweenWorlds;
        bool endOfContent;
    };
    const Case cases[] = {
        {"a win of the next level",
         {4, 0, 1, 2, 3, 7},
         5,
         1,
         true,
         {5, 0, 1, 3, 3, 7},
         false,
         false},
        {"a replayed lower level only counts",
         {7, 0, 1, 2, 3, 7},
         5,
         1,
         true,
         {7, 0, 1, 3, 3, 7},
         false,
         false},
        {"a loss only counts", {4, 0, 1, 2, 3, 7}, 5, 1, false, {4, 0, 1, 2, 4, 7}, false, false},
        {"a game of no world only counts",
         {4, 0, 1, 2, 3, 7},
         5,
         -1,
         true,
         {4, 0, 1, 3, 3, 7},
         false,
         false},
        {"world 0 only counts", {4, 0, 1, 2, 3, 7}, 5, 0, true, {4, 0, 1, 3, 3, 7}, false, false},
        {"the last level of world 1 completes it",
         {19, 0, 1, 0, 0, 7},
         20,
         1,
         true,
         {20, 1, 1, 1, 0, 0},
         true,
         false},
        {"the first level of world 2",
         {20, 1, 2, 1, 0, 0},
         21,
         2,
         true,
         {21, 1, 2, 2, 0, 0},
         false,
         false},
        {"the last level of all: the last world is not completed",
         {34, 2, 3, 0, 0, 5},
         35,
         3,
         true,
         {35, 2, 3, 1, 0, 5},
         false,
         true},
        {"past the end of content only counts",
         {35, 2, 3, 1, 0, 5},
         35,
         3,
         true,
         {35, 2, 3, 2, 0, 5},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        OpenStore();
        Write(c.before);
        progression->StartNewGame();
        progression->CompleteGame(c.level, c.world, c.didWin);
        EXPECT_EQ(Read(), c.after);
        EXPECT_EQ(progression->IsInBetweenWorlds(), c.inBetweenWorlds);
        EXPECT_EQ(progression->IsAtEndOfContent(), c.endOfContent);
        EXPECT_EQ(progression->NextLevel().has_value(), !c.endOfContent);
        EXPECT_FALSE(PlayerPrefs::HasKey(P::GAMESTART_KEY));
        // All of it is on disk: a restart reads the same.
        OpenStore();
        EXPECT_EQ(Read(), c.after);
    }
    EXPECT_TRUE(warnings.empty());
}

// The flag of a started game guards the count: a result without a start counts nothing,
// a start without a result is only a warning at the next start.
TEST_F(ProgressionControllerTest, OnlyAStartedGameIsCounted) {
    progression->CompleteGame(1, 1, true);
    EXPECT_EQ(warnings, (std::vector<std::string>{P::NOT_STARTED_WARNING}));
    EXPECT_EQ(Read(), (Values{0, 0, 1, 0, 0, 0}));

    warnings.clear();
    progression->StartNewGame();
    EXPECT_EQ(PlayerPrefs::GetInt(P::GAMESTART_KEY), 1);
    // The game is left without a result (the settings' exit, or the app quit) ...
    OpenStore();
    progression->StartNewGame();
    EXPECT_EQ(warnings, (std::vector<std::string>{P::ALREADY_STARTED_WARNING}));
    // ... and the next result counts as usual, once.
    progression->CompleteGame(1, 1, true);
    progression->CompleteGame(2, 1, true);
    EXPECT_EQ(Read(), (Values{1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings.back(), P::NOT_STARTED_WARNING);
}

// The home screen opens on the stored world: one outside the catalogue (a store from a
// build with more worlds, or a damaged one) opens the nearest world there is.
TEST_F(ProgressionControllerTest, AStoredWorldOutsideTheCatalogueIsClamped) {
    struct Case {
        const char* name;
        const char* stored;
        int read;
    };
    const Case cases[] = {
        {"inside", R"({"_value":2})", 2}, {"past the last world", R"({"_value":9})", 3},
        {"zero", R"({"_value":0})", 1},   {"negative", R"({"_value":-3})", 1},
        {"unreadable", "not json", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(P::CURRENT_WORLD_KEY, c.stored);
        OpenStore();
        EXPECT_EQ(progression->CurrentWorld(), c.read);
        EXPECT_EQ(PlayerPrefs::GetString(P::CURRENT_WORLD_KEY),
                  "{\"_value\":" + std::to_string(c.read) + "}");
    }
}

TEST_F(ProgressionControllerTest, TheHomeScreenCatchesUpWithTheProgress) {
    Write({20, 1, 1, 5, 2, 0});
    ASSERT_TRUE(progression->IsInBetweenWorlds());
    EXPECT_EQ(progression->WorldNumForNextLevel(), 2);
    progression->ReachedNewWorld(2);
    EXPECT_FALSE(progression->IsInBetweenWorlds());
    progression->UpdateSagaLevelAnimationTo();
    OpenStore();
    EXPECT_EQ(progression->CurrentWorld(), 2);
    EXPECT_EQ(progression->MaxSagaLevelAnimatedTo(), 20);
    EXPECT_EQ(PlayerPrefs::GetString(P::MAX_SAGA_LEVEL_ANIMATED_TO_KEY), R"({"_value":20})");
}

}  // namespace
