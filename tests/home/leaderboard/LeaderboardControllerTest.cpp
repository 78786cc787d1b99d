/*
 * Checks the board's own rules and the controller that joins, refreshes and stores it. The sorting
 * and merging tests build boards from Answer without any request, while the others go through a
 * fake service whose faults shape the replies and whose request log shows what was sent. Refresh
 * and Create start an asynchronous call and wait for its callback. Controller and player data live
 * in static state backed by preferences, so a reset in the middle of a test acts as a restart that
 * keeps what was stored.
 */
#include "home/leaderboard/LeaderboardController.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "home/leaderboard/Leaderboard.h"
#include "home/player/PlayerData.h"
#include "services/game/KeloService.h"
#include "tests/support/GameServiceFixture.h"

namespace {

using solvane::testing::FakeGameService;
using Entry = Leaderboard::Entry;

Leaderboard::LeaderboardResponse Answer(std::int32_t id, std::vector<Entry> scores) {
    Leaderboard::LeaderboardResponse response;
    // The dates are fixed fillers, as no test here depends on their values.
    response.created_at = 1;
    response.ends_at = 2;
    response.id = id;
    response.player_scores = std::move(scores);
    return response;
}

class LeaderboardTest : public solvane::testing::GameServiceFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the service is there while the
        // static state is being reset.
        GameServiceFixture::SetUp();
        PlayerData::ResetForTesting();
        LeaderboardController::ResetForTesting();
    }
    void TearDown() override {
        LeaderboardController::ResetForTesting();
        PlayerData::ResetForTesting();
        GameServiceFixture::TearDown();
    }

    // Sets the local player directly, without asking the service, so a test can choose the id.
    void BeLocalPlayer(std::int32_t id) {
        KeloServices::PlayerInfo info;
        info.id = id;
        info.name = "Me";
        PlayerData::SetPlayerInfo(info);
    }

    std::optional<bool> Refresh(bool force = false) {
        // Stays empty until the callback runs, which tells "no answer arrived" apart from
        // "answered false".
        std::optional<bool> heard;
        LeaderboardController::RefreshLeaderboard([&heard](bool ok) { heard = ok; }, force);
        RunUntil([&] { return heard.has_value(); });
        return heard;
    }

    bool Create() {
        std::optional<bool> heard;
        PlayerData::CreatePlayerIfNeeded([&heard](bool created) { heard = created; });
        RunUntil([&] { return heard.has_value(); });
        // Here a missing answer counts as a failure, unlike in Refresh.
        return heard.value_or(false);
    }

    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& r : service->Requests())
            calls.push_back(r.method + " " + r.path);
        return calls;
    }

    // A newly joined player has score 0, so against these two the order is 902, 901 and then the
    // local player in third place.
    const std::vector<FakeGameService::Score> rivals = {{901, "Rival A", 30}, {902, "Rival B", 55}};
};

TEST_F(LeaderboardTest, SortingPutsHigherScoresFirstAndTheLocalPlayerFirstAmongEquals) {
    struct Case {
        const char* name;
        std::int32_t localId;
        std::vector<Entry> entries;
        std::vector<std::int32_t> order;
        // Counted from 1; 0 means that the local player is not on the board.
        int placement;
    };
    // In the first case 12 leads, then 5 and 7 tie at 10. Player 5 is listed first, but 7 is the
    // local player and goes ahead, giving 9, 7, 5 and placement 2.
    const Case cases[] = {
        {"tie with the local player", 7, {{5, "a", 10}, {7, "b", 10}, {9, "c", 12}}, {9, 7, 5}, 2},
        {"local player absent", 3, {{5, "a", 10}, {9, "c", 12}}, {9, 5}, 0},
        {"local player on top", 5, {{9, "c", 1}, {5, "a", 10}}, {5, 9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeLocalPlayer(c.localId);
        const Leaderboard board(Answer(1, c.entries));
        int placement = -1;
        std::vector<std::int32_t> order;
        for (const Entry& e : board.GetSortedPlayers(placement))
            order.push_back(e.id);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(placement, c.placement);
        EXPECT_EQ(board.Players(), c.entries);  // the service's order is kept
    }
}

TEST_F(LeaderboardTest, AWaitingLocalScoreSurvivesOnlyWhileItIsHigher) {
    struct Case {
        const char* name;
        std::int32_t serverScore;
        bool listed;
        std::int32_t shown;
        // Whether the local score still waits for the service to confirm it.
        bool stillWaiting;
    };
    // The local score of 50 is a total that replaces the 10, not an addition to it. Against a
    // server score of 40 it stays visible and waiting; an equal or higher server score ends the
    // wait, and so does an answer without the player.
    const Case cases[] = {
        {"server behind", 40, true, 50, true},
        {"server caught up", 50, true, 50, false},
        {"server ahead", 60, true, 60, false},
        {"no longer listed", 0, false, 0, false},
    };
    BeLocalPlayer(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leaderboard board(Answer(1, {{7, "Me", 10}, {8, "x", 5}}));
        ASSERT_TRUE(board.AddScoreToLocalPlayer(50));
        std::vector<Entry> fresh = {{8, "x", 5}};
        if (c.listed)
            fresh.push_back({7, "Server Name", c.serverScore});
        board.UpdatePlayersFromServerResponse(Answer(1, fresh));
        EXPECT_EQ(board.HasLocalPlayerScore(), c.stillWaiting);
        if (c.listed) {
            EXPECT_EQ(board.GetEntryForPlayerId(7).score, c.shown);
            // Only the score can be held back locally; the name comes from the server in each
            // listed case.
            EXPECT_EQ(board.GetEntryForPlayerId(7).name, "Server Name");
        }
    }
    // On a board without the local player the call returns false and leaves nothing waiting.
    Leaderboard board(Answer(1, {{8, "x", 5}}));
    EXPECT_FALSE(board.AddScoreToLocalPlayer(50));  // no entry to carry it
    EXPECT_FALSE(board.HasLocalPlayerScore());
    EXPECT_FALSE(board.AddScoreToLocalPlayer(0));
    // The answer must carry the id of the board it updates; one for board 2 is refused by board 1.
    EXPECT_THROW(board.UpdatePlayersFromServerResponse(Answer(2, {{8, "x", 5}})),
                 engine::ArgumentException);
}

TEST_F(LeaderboardTest, AFirstRefreshCreatesThePlayerJoinsAndStoresTheBoard) {
    service->SetRivals(rivals);
    service->SetNextLeaderboardId(100);
    // One call does it all: it creates the player, joins a board and stores it, as the request
    // list further down shows.
    EXPECT_EQ(Refresh(), std::optional<bool>(true));
    const Leaderboard* current = LeaderboardController::CurrentLeaderboard();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Id(), 100);
    EXPECT_EQ(current->NumPlayers(), 3);
    EXPECT_FALSE(LeaderboardController::IsCurrentlyAttemptingJoin());
    EXPECT_EQ(engine::PlayerPrefs::GetString(LeaderboardController::LAST_ID_KEY),
              R"({"_value":100})");

    // After a restart the stored board is there at once, and a refresh reads it.
    LeaderboardController::ResetForTesting();
    // The resets drop what is in memory but not the preferences, which is why the board can be
    // read back on the next line.
    PlayerData::ResetForTesting();
    ASSERT_NE(LeaderboardController::CurrentLeaderboard(), nullptr);
    EXPECT_EQ(LeaderboardController::CurrentLeaderboard()->NumPlayers(), 3);
    EXPECT_EQ(Refresh(), std::optional<bool>(true));
    // The list covers both refreshes. The second adds only the GET, because player and board were
    // restored from storage and need not be created or joined again.
    const std::vector<std::string> expected = {"POST /players", "POST /leaderboards/join",
                                               "GET /leaderboards/100"};
    EXPECT_EQ(Calls(), expected);
    int placement = 0;
    const auto sorted = LeaderboardController::CurrentLeaderboard()->GetSortedPlayers(placement);
    EXPECT_EQ(sorted.front().id, 902);
    EXPECT_EQ(placement, 3);
}

TEST_F(LeaderboardTest, AnswersThatMustNotBeStored) {
    struct Case {
        const char* name;
        FakeGameService::Faults joinFaults;
        // Beginnings of the reports expected, in order. The refused case expects none: an HTTP
        // error fails the refresh without being reported.
        std::vector<std::string> handled;
    };
    const Case cases[] = {
        {"no entries", {.emptyScores = true}, {"Json Object has failed validation"}},
        {"no creation time", {.invalidPayload = true}, {"Json Object has failed validation"}},
        {"not JSON", {.junkBody = true}, {""}},
        {"refused", {.httpStatus = 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports->handled.clear();
        // The player is created before the faults are set, so they strike the join and not the
        // creation.
        ASSERT_EQ(Create(), true);
        service->SetFaults(c.joinFaults);
        EXPECT_EQ(Refresh(), std::optional<bool>(false));
        // Faults stay on the service until replaced, so they are cleared before the next case
        // creates its player.
        service->SetFaults({});
        EXPECT_EQ(LeaderboardController::CurrentLeaderboard(), nullptr);
        EXPECT_FALSE(LeaderboardController::IsCurrentlyAttemptingJoin());
        // The counts must match before the loop may index both lists.
        ASSERT_EQ(reports->handled.size(), c.handled.size());
        for (std::size_t i = 0; i < c.handled.size(); ++i)
            EXPECT_EQ(reports->handled[i].message.substr(0, c.handled[i].size()), c.handled[i]);
    }
}

TEST_F(LeaderboardTest, AJoinThatLandsOnTheLastJoinedBoardIsRefused) {
    service->SetNextLeaderboardId(100);
    ASSERT_EQ(Refresh(), std::optional<bool>(true));
    // The service is told to hand out board 100 again, and the forced refresh asks for a new board
    // although one is current. The join is refused, and afterwards no board is current, not even
    // the one joined before.
    service->SetNextLeaderboardId(100);
    EXPECT_EQ(Refresh(true), std::optional<bool>(false));
    EXPECT_EQ(LeaderboardController::CurrentLeaderboard(), nullptr);
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].message,
              "Tried to join the same leaderboard. Completed last too early");
}

TEST_F(LeaderboardTest, AnAnswerForAnotherBoardIsAFailureAndChangesNothing) {
    service->SetRivals(rivals);
    ASSERT_EQ(Refresh(), std::optional<bool>(true));
    // The stored text is compared as a whole, so a change to any part of the saved board would be
    // noticed.
    const std::string stored = engine::PlayerPrefs::GetString(LeaderboardController::CACHE_KEY);
    service->SetFaults({.leaderboardIdOverride = 555});
    EXPECT_EQ(Refresh(), std::optional<bool>(false));
    EXPECT_EQ(engine::PlayerPrefs::GetString(LeaderboardController::CACHE_KEY), stored);
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].message, "Downloaded leaderboard ID does not match local");
}

TEST_F(LeaderboardTest, OneJoinAtATime) {
    // Creating the player first makes the join the second request, so a count of two below means
    // that it has reached the service.
    ASSERT_EQ(Create(), true);
    // Holding the answer keeps the first join open while the second is tried.
    service->SetFaults({.hold = true});
    LeaderboardController::JoinNewLeaderboard();
    ASSERT_TRUE(RunUntil([&] { return service->Requests().size() == 2; }));
    bool secondHeard = false;
    // A second join during the first is reported and dropped: its callback is not called and no
    // request goes out for it.
    LeaderboardController::JoinNewLeaderboard([&](bool) { secondHeard = true; });
    EXPECT_EQ(reports->handled.size(), 1u);
    service->Release();
    RunUntil([] { return !LeaderboardController::IsCurrentlyAttemptingJoin(); });
    EXPECT_FALSE(secondHeard);
    EXPECT_EQ(service->Requests().size(), 2u);
    EXPECT_NE(LeaderboardController::CurrentLeaderboard(), nullptr);
}

TEST_F(LeaderboardTest, ALocalScoreGoesOutAndComesBackConfirmed) {
    ASSERT_EQ(Refresh(), std::optional<bool>(true));
    LeaderboardController::AddScoreToLocalPlayer(77);
    // The flag falls once the service has confirmed the score. The PUT is still the latest request
    // at that point, so no extra GET was needed for it.
    RunUntil([] { return !LeaderboardController::CurrentLeaderboard()->HasLocalPlayerScore(); });
    const auto received = service->Requests().back();
    EXPECT_EQ(received.method, "PUT");
    EXPECT_EQ(received.body, R"({"score":77})");
    EXPECT_EQ(
        LeaderboardController::CurrentLeaderboard()->GetEntryForPlayerId(PlayerData::Id()).score,
        77);
}

TEST_F(LeaderboardTest, OfflineTheRefreshFailsAndNothingIsSent) {
    KeloServices::KeloService::SetBaseUrl("");
    // The caller still hears a result, false, instead of waiting without end, and not even the
    // creation of the player is attempted.
    EXPECT_EQ(Refresh(), std::optional<bool>(false));
    EXPECT_EQ(LeaderboardController::CurrentLeaderboard(), nullptr);
    EXPECT_TRUE(service->Requests().empty());
}

}  // namespace
