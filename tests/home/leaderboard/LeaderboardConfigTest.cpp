/*
 * Checks how the reward ladder is read from JSON and how a number of wins selects a tier. The
 * static calls work on one cached instance, so the cache is dropped around each test and an asset
 * has to be written before the first such call. Refused assets are tried twice over: directly
 * through LoadFrom, where the exception reaches the test, and through the static calls, where it
 * is logged and the built-in tiers are used.
 */
#include "home/leaderboard/LeaderboardConfig.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/board/level/TempResourceRoot.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

namespace {

using Json = nlohmann::ordered_json;
using Tier = LeaderboardConfig::RewardTier;

class LeaderboardConfigTest : public ::testing::Test {
protected:
    // Forgetting the instance beforehand makes the test load its own asset; forgetting it
    // afterwards keeps that asset from reaching later tests.
    void SetUp() override { LeaderboardConfig::ForgetCachedInstance(); }
    void TearDown() override { LeaderboardConfig::ForgetCachedInstance(); }

    // As a member it is set up before SetUp and outlives TearDown, so the cached instance is
    // dropped while the temporary root still exists.
    solvane::testing::TempResourceRoot root;

    // Tiers of 2, 3 and 4 wins with rings 10, 20, 30 and flair 0, 1, 2.
    void WriteLadder() {
        root.Write("ScriptableObjectSingletons/LeaderboardConfig.json", R"({ "_rewardTiers": [
            { "requiredWinsSinceLast": 2, "reward": { "rings": 10, "flairIdx": 0 } },
            { "requiredWinsSinceLast": 3, "reward": { "rings": 20, "flairIdx": 1 } },
            { "requiredWinsSinceLast": 4, "reward": { "rings": 30, "flairIdx": 2 } } ] })");
    }
};

TEST(LeaderboardConfigShippedTest, TheShippedAssetLoadsWithRisingRewards) {
    // This test has no fixture, hence no temporary root, and must clear the cache itself at both
    // ends.
    LeaderboardConfig::ForgetCachedInstance();
    const auto& tiers = LeaderboardConfig::Instance().RewardTiers();
    // Two tiers at least, so that the loop below has a pair to compare.
    ASSERT_GE(tiers.size(), 2u);
    // Not the built-in ladder: the asset was read.
    EXPECT_NE(tiers.size(), LeaderboardConfig().RewardTiers().size());
    for (std::size_t i = 1; i < tiers.size(); ++i)
        EXPECT_GT(tiers[i].reward.rings, tiers[i - 1].reward.rings) << "tier " << i;
    LeaderboardConfig::ForgetCachedInstance();
}

TEST_F(LeaderboardConfigTest, WinsFallInTheTierTheyReachAndTheLastIsOpenEnded) {
    WriteLadder();
    struct Case {
        const char* name;
        int wins;
        std::int32_t rings;
        // Total wins at which the tier begins: the sum of the requirements of the tiers before it.
        int startedAt;
    };
    // With requirements 2, 3 and 4 the tiers begin at 0, 2 and 2 + 3 = 5 wins. Four wins are still
    // in the second tier and five open the third. The last requirement of 4 sets no upper end, so
    // 1000 wins stay there, and negative wins count as none.
    const Case cases[] = {
        {"no wins", 0, 10, 0},
        {"negative wins", -3, 10, 0},
        {"last of the first", 1, 10, 0},
        {"first of the second", 2, 20, 2},
        {"last of the second", 4, 20, 2},
        {"the last tier begins", 5, 30, 5},
        {"far beyond", 1000, 30, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so an output that was left unset would show up as a mismatch.
        int startedAt = -1;
        const Tier tier = LeaderboardConfig::GetRewardTierForWins(c.wins, startedAt);
        EXPECT_EQ(tier.reward.rings, c.rings);
        EXPECT_EQ(startedAt, c.startedAt);
    }
    EXPECT_EQ(LeaderboardConfig::NumTiers(), 3);
    int startedAt = -1;
    // Lookup by index reports the same start as lookup by wins: 5 for the last tier and 0 for the
    // first.
    EXPECT_EQ(LeaderboardConfig::GetRewardTierAtIdx(2, startedAt).reward.flairIdx, 2);
    EXPECT_EQ(startedAt, 5);
    EXPECT_EQ(LeaderboardConfig::GetRewardTierAtIdx(0, startedAt).reward.rings, 10);
    EXPECT_EQ(startedAt, 0);
    // With three tiers the valid indexes are 0 to 2, so 3 and -1 are the nearest wrong values on
    // either side.
    solvane::testing::ExpectThrows<engine::ArgumentOutOfRangeException>(
        [&] { LeaderboardConfig::GetRewardTierAtIdx(3, startedAt); }, "tierIdx");
    solvane::testing::ExpectThrows<engine::ArgumentOutOfRangeException>(
        [&] { LeaderboardConfig::GetRewardTierAtIdx(-1, startedAt); }, "tierIdx");
}

TEST_F(LeaderboardConfigTest, BadAssetsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment of the expected message and tells the refusals apart. 2147483647
    // is the largest signed 32-bit value, so it parses as a whole number and is refused by the
    // limit of 100000, not by its type.
    const Case cases[] = {
        {"no tiers", R"({ "_rewardTiers": [] })", "from 1 to"},
        {"not a list", R"({ "_rewardTiers": 3 })", "must be a list"},
        {"missing", R"({})", "must be a list"},
        {"zero wins", R"({ "_rewardTiers": [ { "requiredWinsSinceLast": 0,
              "reward": { "rings": 1, "flairIdx": 0 } } ] })",
         "tier 0's requiredWinsSinceLast must be from 1"},
        {"huge wins", R"({ "_rewardTiers": [ { "requiredWinsSinceLast": 2147483647,
              "reward": { "rings": 1, "flairIdx": 0 } } ] })",
         "requiredWinsSinceLast must be from 1 to 100000"},
        {"negative rings", R"({ "_rewardTiers": [ { "requiredWinsSinceLast": 1,
              "reward": { "rings": -5, "flairIdx": 0 } } ] })",
         "rings must be from 0"},
        {"text flair", R"({ "_rewardTiers": [ { "requiredWinsSinceLast": 1,
              "reward": { "rings": 5, "flairIdx": "gold" } } ] })",
         "tier 0 needs the whole number flairIdx"},
        {"no reward", R"({ "_rewardTiers": [ { "requiredWinsSinceLast": 1 } ] })",
         "tier 0 must be an object with a reward object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object starts with the built-in tiers, so the count taken here shows whether a
        // refused asset replaced them.
        LeaderboardConfig config;
        const std::size_t builtIn = config.RewardTiers().size();
        solvane::testing::ExpectThrows<engine::FormatException>(
            [&] { config.LoadFrom(Json::parse(c.json)); }, c.reason);
        EXPECT_EQ(config.RewardTiers().size(), builtIn) << "a refused asset changes nothing";
    }
}

TEST_F(LeaderboardConfigTest, ARefusedAssetIsLoggedAndTheBuiltInTiersServe) {
    // Both expectations are in place before the asset is written, because the load and its log
    // lines come with the first static call below. The warning is marked MayCome, so the test
    // passes with or without it.
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Exception,
        "Configuration asset 'ScriptableObjectSingletons/LeaderboardConfig'");
    solvane::testing::ExpectLog fallback(engine::LogLevel::Warning,
                                         "No instance of LeaderboardConfig found",
                                         solvane::testing::ExpectLog::Need::MayCome);
    root.Write("ScriptableObjectSingletons/LeaderboardConfig.json", R"({ "_rewardTiers": [] })");
    // This call triggers the load; the count is compared with that of a default-constructed
    // config, which holds the built-in tiers.
    EXPECT_EQ(LeaderboardConfig::NumTiers(),
              static_cast<int>(LeaderboardConfig().RewardTiers().size()));
    int startedAt = -1;
    EXPECT_GT(LeaderboardConfig::GetRewardTierForWins(100, startedAt).reward.rings, 0);
}

}  // namespace
