/*
 * Drives the static PlayerData against a fake game service and a preference store, from the first
 * start of an install to creation, renaming and recovery from failures. PlayerData keeps the
 * profile in memory and in one stored record. Resetting it in mid-test therefore acts as a restart
 * that must read the record back. Requests run asynchronously, so the tests start an action, pump
 * frames until its effect shows, and then compare the service's request log.
 */
#include "home/player/PlayerData.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/cache/CachedValue.h"
#include "home/player/PlayerNamesConfig.h"
#include "tests/support/GameServiceFixture.h"

namespace {

using solvane::testing::FakeGameService;

class PlayerDataTest : public solvane::testing::GameServiceFixture {
protected:
    void SetUp() override {
        GameServiceFixture::SetUp();
        // This state is static and outlives a test, so without both resets a profile or name list
        // from an earlier test would show up in this one.
        PlayerData::ResetForTesting();
        PlayerNamesConfig::ForgetCachedInstance();
    }
    void TearDown() override {
        PlayerData::ResetForTesting();
        GameServiceFixture::TearDown();
    }

    // Runs a creation to its outcome; what its callback heard.
    std::optional<bool> Create() {
        // Empty means the callback has not run, which differs from a heard false. If the wait
        // gives up, the empty value matches neither expected outcome and the caller's check fails.
        std::optional<bool> heard;
        PlayerData::CreatePlayerIfNeeded([&heard](bool created) { heard = created; });
        RunUntil([&] { return heard.has_value(); });
        return heard;
    }

    // One entry per request in the order logged, such as "POST /players", so a comparison covers
    // the number, kind and order of calls at once.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& r : service->Requests())
            calls.push_back(r.method + " " + r.path);
        return calls;
    }
};

TEST_F(PlayerDataTest, AFreshInstallStoresOneStartingNameAndKeepsIt) {
    const std::string first = PlayerData::Nickname();
    const auto& names = PlayerNamesConfig::Instance().startingPlayerNames;
    EXPECT_NE(std::find(names.begin(), names.end(), first), names.end()) << first;
    // With a single name to choose from, getting the same name after the restart would prove
    // nothing.
    EXPECT_GT(names.size(), 1u);
    EXPECT_FALSE(PlayerData::HaveToken());
    EXPECT_EQ(PlayerData::Id(), 0);
    // Compares the exact text, which pins the order of the keys and the empty token and avatar as
    // well as the name.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerData::CACHE_KEY),
              R"({"token":"","id":0,"name":")" + first + R"(","avatar":""})");

    PlayerData::ResetForTesting();  // as after a restart
    EXPECT_EQ(PlayerData::Nickname(), first);
    EXPECT_TRUE(service->Requests().empty());
}

TEST_F(PlayerDataTest, ThePlayersLifeCreateRenameAndNoNeedlessCalls) {
    EXPECT_FALSE(PlayerData::SetNickname(""));
    EXPECT_TRUE(service->Requests().empty());

    // There is no token yet, so setting a name creates the player with that name: the log below
    // holds one POST and no PUT for "Ada".
    ASSERT_TRUE(PlayerData::SetNickname("Ada"));
    ASSERT_TRUE(RunUntil([] { return PlayerData::HaveToken(); }));
    auto created = service->FindPlayer(PlayerData::Id());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name, "Ada");
    EXPECT_EQ(created->avatar, "fake avatar");
    EXPECT_EQ(PlayerData::PlayerToken(), created->token);
    EXPECT_EQ(PlayerData::GetPlayerInfo().avatar, "fake avatar");

    EXPECT_EQ(Create(), std::optional<bool>(true));  // a token is there: nothing sent
    ASSERT_TRUE(PlayerData::SetNickname("Bea"));
    // The new name is readable locally at once, before the service has confirmed it, so the
    // service's copy needs a wait of its own.
    EXPECT_EQ(PlayerData::Nickname(), "Bea");
    RunUntil([&] { return service->FindPlayer(created->id)->name == "Bea"; });
    EXPECT_EQ(service->FindPlayer(created->id)->name, "Bea");
    const std::vector<std::string> expected = {"POST /players",
                                               "PUT /players/" + std::to_string(created->id)};
    EXPECT_EQ(Calls(), expected);
    // The token identifies the player to the service, so no breadcrumb left along the way may
    // contain it.
    for (const std::string& crumb : reports->breadcrumbs)
        EXPECT_EQ(crumb.find(created->token), std::string::npos) << crumb;
}

TEST_F(PlayerDataTest, AFailedCreationKeepsTheRecordAndTheNextNeedTriesAgain) {
    struct Case {
        const char* name;
        FakeGameService::Faults faults;
    };
    const Case cases[] = {
        {"the service refuses", {.metaStatus = 500}},
        {"HTTP error", {.httpStatus = 503}},
        {"a reply without a token", {.omitToken = true}},
        {"a reply that is not JSON", {.junkBody = true}},
    };
    // The record has to exist before it is copied, or the comparison in the loop would have no
    // profile to protect.
    PlayerData::Nickname();  // stores the starting profile
    const std::string before = engine::PlayerPrefs::GetString(PlayerData::CACHE_KEY);
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->SetFaults(c.faults);
        EXPECT_EQ(Create(), std::optional<bool>(false));
        EXPECT_FALSE(PlayerData::HaveToken());
        EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerData::CACHE_KEY), before);
        // Expects 1, 2, 3 and 4 requests in turn: a failed creation sends no retry of its own and
        // does not block the next attempt.
        EXPECT_EQ(service->Requests().size(), ++sent);
    }
    service->SetFaults({});
    EXPECT_EQ(Create(), std::optional<bool>(true));
    EXPECT_TRUE(PlayerData::HaveToken());
}

TEST_F(PlayerDataTest, ASecondCreationWhileOneIsInFlightJoinsIt) {
    service->SetFaults({.hold = true});
    std::vector<bool> heard;
    PlayerData::CreatePlayer([&](bool created) { heard.push_back(created); });
    // The second call must come after the first request has gone out and while its reply is held
    // back, otherwise it would not meet a creation in flight.
    ASSERT_TRUE(RunUntil([&] { return !service->Requests().empty(); }));
    PlayerData::CreatePlayer([&](bool created) { heard.push_back(created); });
    service->Release();
    RunUntil([&] { return heard.size() == 2; });
    // Both callers hear the outcome, though just one request was sent.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_EQ(service->Requests().size(), 1u);
}

TEST_F(PlayerDataTest, ACorruptRecordIsReportedAndReplacedByAFreshProfile) {
    engine::PlayerPrefs::SetString(PlayerData::CACHE_KEY, "{\"token\": 12");
    // Asking for the name is what makes the broken record get read. The caller still receives a
    // usable name.
    EXPECT_FALSE(PlayerData::Nickname().empty());
    EXPECT_FALSE(PlayerData::HaveToken());
    EXPECT_EQ(reports->handled.size(), 1u);
    // The unreadable text survives unchanged under the backup key, while the main key receives the
    // fresh profile.
    EXPECT_EQ(engine::PlayerPrefs::GetString(CachedValue<>::BackupKeyFor(PlayerData::CACHE_KEY)),
              "{\"token\": 12");
    EXPECT_NE(engine::PlayerPrefs::GetString(PlayerData::CACHE_KEY), "{\"token\": 12");
}

}  // namespace
